#include <ls/Random.h>

namespace ls {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    // The mixed words differ from each other, so the state cannot be all zero, which xoshiro could
    // never leave.
    for (auto& s : s_) s = splitmix(x);
}

uint64_t Random::next() { // xoshiro256**
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// The top 53 bits fill a double's precision, giving values in [0, 1).
double Random::value() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

float Random::range(float min, float max) { return min + static_cast<float>(value()) * (max - min); }

// max is excluded: range(2, 5) gives 2, 3 or 4. The 64-bit span avoids int overflow for wide
// bounds.
int Random::range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

} // namespace ls
