#pragma once
// The generator's one random source: a fixed-seed 64-bit PCG-style generator, so every run
// draws the same numbers on every machine (the standard distributions are not portable).
#include <cstdint>
#include <string_view>

namespace assetgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) { next(); }
    // A seed derived from a name, so each asset draws its own stream whatever order they run in.
    static Rng forName(std::string_view name, uint64_t salt = 0x4c6f6e6773686f74ULL) {
        uint64_t h = 1469598103934665603ULL ^ salt;
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        return Rng(h);
    }
    uint32_t next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // [0, 1)
    double uniform() { return next() * (1.0 / 4294967296.0); }
    // [-1, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

} // namespace assetgen
