#pragma once
// The one engine random generator; seeded from the command line (--seed).
#include <cstdint>

namespace ls {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t next();
    // Uniform in [0, 1).
    double value();
    // Uniform float in [min, max] (like common engines' Range for floats).
    float range(float min, float max);
    // Uniform int in [min, max) (max exclusive, like common engines' Range for ints).
    int range(int min, int max);

private:
    uint64_t s_[4];
};

} // namespace ls
