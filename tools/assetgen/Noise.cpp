#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

float smooth(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

int wrap(int i, int n) { return ((i % n) + n) % n; }

float fract(float x) { return x - std::floor(x); }

} // namespace

ValueNoise::ValueNoise(Rng& rng, int period) : period_(std::max(period, 1)) {
    lattice_.resize(static_cast<size_t>(period_) * period_);
    for (float& v : lattice_) v = static_cast<float>(rng.bipolar());
}

float ValueNoise::at(float u, float v) const {
    const float x = fract(u) * period_, y = fract(v) * period_;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = smooth(x - x0), ty = smooth(y - y0);
    auto l = [&](int i, int j) { return lattice_[static_cast<size_t>(wrap(j, period_)) * period_ + wrap(i, period_)]; };
    const float a = l(x0, y0) + (l(x0 + 1, y0) - l(x0, y0)) * tx;
    const float b = l(x0, y0 + 1) + (l(x0 + 1, y0 + 1) - l(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

Fbm::Fbm(Rng& rng, int basePeriod, int octaves, float gain) {
    float w = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        octaves_.emplace_back(rng, basePeriod << i);
        weights_.push_back(w);
        total += w;
        w *= gain;
    }
    for (float& x : weights_) x /= total;
}

float Fbm::at(float u, float v) const {
    float sum = 0;
    for (size_t i = 0; i < octaves_.size(); ++i) sum += weights_[i] * octaves_[i].at(u, v);
    return sum;
}

Cells::Cells(Rng& rng, int n, float jitter) : n_(std::max(n, 1)) {
    const size_t count = static_cast<size_t>(n_) * n_;
    for (size_t i = 0; i < count; ++i) {
        px_.push_back(0.5f + static_cast<float>(rng.bipolar()) * 0.5f * jitter);
        py_.push_back(0.5f + static_cast<float>(rng.bipolar()) * 0.5f * jitter);
        tones_.push_back(static_cast<float>(rng.uniform()));
    }
}

Cells::Hit Cells::at(float u, float v) const {
    const float x = fract(u) * n_, y = fract(v) * n_;
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    Hit h;
    h.f1 = h.f2 = 1e9f;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const int gx = cx + i, gy = cy + j;
            const int idx = wrap(gy, n_) * n_ + wrap(gx, n_);
            const float qx = static_cast<float>(gx) + px_[static_cast<size_t>(idx)];
            const float qy = static_cast<float>(gy) + py_[static_cast<size_t>(idx)];
            const float d = std::hypot(qx - x, qy - y);
            if (d < h.f1) {
                h.f2 = h.f1;
                h.f1 = d;
                h.cell = idx;
                h.cu = fract(qx / n_);
                h.cv = fract(qy / n_);
            } else if (d < h.f2) {
                h.f2 = d;
            }
        }
    return h;
}

} // namespace assetgen
