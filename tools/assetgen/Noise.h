#pragma once
// Noise that tiles: value noise and cellular (Worley) noise on a torus, so a texture drawn from
// them repeats without a seam. Coordinates are texture fractions: (u, v) in [0, 1) cover one
// tile, and any value wraps.
#include "Rng.h"

#include <vector>

namespace assetgen {

// Smoothly interpolated random values on a period x period lattice.
class ValueNoise {
public:
    ValueNoise(Rng& rng, int period);
    // About -1 .. 1.
    float at(float u, float v) const;

private:
    int period_;
    std::vector<float> lattice_;
};

// Octaves of value noise, each twice as fine as the last and `gain` times as strong; about -1 .. 1.
class Fbm {
public:
    Fbm(Rng& rng, int basePeriod, int octaves, float gain = 0.5f);
    float at(float u, float v) const;

private:
    std::vector<ValueNoise> octaves_;
    std::vector<float> weights_;
};

// Jittered points on an n x n torus grid: distances to the nearest two and the nearest's index.
class Cells {
public:
    Cells(Rng& rng, int n, float jitter = 0.8f);
    struct Hit {
        float f1 = 0, f2 = 0; // distances in cell widths
        int cell = 0;
        float cu = 0, cv = 0; // the nearest point, texture fractions
    };
    Hit at(float u, float v) const;
    // A number in [0, 1) that belongs to a cell.
    float tone(int cell) const { return tones_[static_cast<size_t>(cell)]; }

private:
    int n_;
    std::vector<float> px_, py_, tones_;
};

} // namespace assetgen
