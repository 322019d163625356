#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

Buffer silence(double seconds) { return Buffer(samplesFor(seconds), 0.0f); }

// Rises in a straight line to 1, then falls to about 37% for each further tau seconds. With an
// attack of 0 it starts at 1 and the division is skipped.
double decayEnv(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// length counts from the start of the note and includes the attack. The release fades towards zero
// without reaching it, so the buffer needs room after length.
double noteEnv(double t, double attack, double length, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < length) return 1;
    return std::exp(-(t - length) / release);
}

void Biquad::set(double freq, double q) {
    freq = std::clamp(freq, 10.0, kSampleRate * 0.45);
    const double w = 2 * kPi * freq / kSampleRate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind_) {
    case Kind::LowPass:
        b0 = (1 - cw) / 2;
        b1 = 1 - cw;
        b2 = (1 - cw) / 2;
        break;
    case Kind::HighPass:
        b0 = (1 + cw) / 2;
        b1 = -(1 + cw);
        b2 = (1 + cw) / 2;
        break;
    case Kind::BandPass:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

double sine(double phase) { return std::sin(2 * kPi * phase); }

// phase counts cycles; freq only decides how many harmonics fit. Those at or above 40% of the
// sample rate are left out, as they could fold back as false tones.
double softSaw(double phase, double freq) {
    double s = 0;
    for (int k = 1; k <= 12 && k * freq < kSampleRate * 0.4; ++k) s += std::sin(2 * kPi * k * phase) / k;
    return s * 0.55;
}

double softSquare(double phase, double freq) {
    double s = 0;
    for (int k = 1; k <= 15 && k * freq < kSampleRate * 0.4; k += 2) s += std::sin(2 * kPi * k * phase) / k;
    return s * 0.8;
}

double triangle(double phase) {
    // Wraps any phase into one cycle, negative ones too: 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

void mixInto(Buffer& dst, const Buffer& src, double at, double gain) {
    const size_t start = samplesFor(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(src[i] * gain);
}

void mixLooped(Buffer& dst, const Buffer& src, size_t at, double gain) {
    if (dst.empty()) return;
    // With 100 samples in dst, at = 90 and 30 in src, the last 20 land on samples 0 to 19.
    for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += static_cast<float>(src[i] * gain);
}

Buffer bell(double freq, double seconds, double tau, double brightness) {
    // Ratios of a small struck bar; the upper ones die faster.
    static constexpr std::array<double, 5> ratios{1.0, 2.0, 2.76, 4.07, 5.4};
    static constexpr std::array<double, 5> gains{1.0, 0.45, 0.3, 0.18, 0.1};
    Buffer b = silence(seconds);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double s = 0;
        for (size_t k = 0; k < ratios.size(); ++k) {
            const double f = freq * ratios[k];
            if (f > kSampleRate * 0.45) continue;
            const double g = k == 0 ? 1.0 : gains[k] * brightness;
            // The divisor grows with k, so the fifth partial fades with tau / 4.2.
            s += g * std::sin(2 * kPi * f * t) * decayEnv(t, 0.002, tau / (1 + 0.8 * k));
        }
        b[i] = static_cast<float>(s);
    }
    return b;
}

Buffer pluck(double freq, double seconds, double damping, Rng& rng) {
    Buffer b = silence(seconds);
    // One period of noise circulates in the line and sets the pitch, rounded to whole samples.
    const auto period = static_cast<size_t>(std::max(2.0, kSampleRate / freq));
    std::vector<double> line(period);
    for (double& v : line) v = rng.bipolar();
    size_t pos = 0;
    for (float& s : b) {
        const size_t nextPos = (pos + 1) % period;
        const double out = line[pos];
        // Averaging neighbours dulls the tone on each pass, and damping below 1 shortens it.
        line[pos] = damping * 0.5 * (line[pos] + line[nextPos]);
        s = static_cast<float>(out);
        pos = nextPos;
    }
    return b;
}

// The filter is a copy, so the caller's keeps its history; rng is shared and moves on.
Buffer noiseBurst(double seconds, double attack, double tau, Biquad filter, Rng& rng) {
    Buffer b = silence(seconds);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        b[i] = static_cast<float>(filter.process(static_cast<float>(rng.bipolar())) * decayEnv(t, attack, tau));
    }
    return b;
}

Buffer thump(double f0, double f1, double glide, double seconds, double tau) {
    Buffer b = silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = f1 + (f0 - f1) * std::exp(-t / glide);
        // Adding up the phase keeps the wave continuous while the frequency glides from f0 to f1.
        phase += f / kSampleRate;
        b[i] = static_cast<float>(std::sin(2 * kPi * phase) * decayEnv(t, 0.001, tau));
    }
    return b;
}

void echo(Buffer& b, double delaySeconds, double feedback, double mix) {
    const size_t d = samplesFor(delaySeconds);
    if (d == 0) return;
    Buffer wet(b.size(), 0.0f);
    // Reading wet as well as b makes the echoes repeat: feedback 0.5 gives 1, 0.5, 0.25. The
    // buffer does not grow, so echoes past its end are lost.
    for (size_t i = d; i < b.size(); ++i) wet[i] = static_cast<float>(b[i - d] + feedback * wet[i - d]);
    for (size_t i = 0; i < b.size(); ++i) b[i] += static_cast<float>(mix * wet[i]);
}

void loopReverb(Buffer& b, double mix) {
    if (b.empty()) return;
    static constexpr std::array<double, 4> delays{0.0297, 0.0371, 0.0411, 0.0437};
    const size_t n = b.size();
    Buffer wet(n, 0.0f);
    for (double delay : delays) {
        const size_t d = samplesFor(delay);
        Buffer y(n, 0.0f);
        double lp = 0;
        // Two laps: the first fills the tail, the second is what is kept.
        for (size_t lap = 0; lap < 2; ++lap)
            for (size_t i = 0; i < n; ++i) {
                lp = 0.7 * y[(i + n - d) % n] + 0.3 * lp; // damped feedback
                y[i] = static_cast<float>(b[i] + 0.78 * lp);
            }
        for (size_t i = 0; i < n; ++i) wet[i] += y[i] - b[i];
    }
    for (size_t i = 0; i < n; ++i) b[i] += static_cast<float>(mix * wet[i] / delays.size());
}

void normalize(Buffer& b, double peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::abs(s));
    // Silence has no peak to scale by, and dividing by it must be avoided.
    if (m <= 0) return;
    const auto g = static_cast<float>(peak / m);
    for (float& s : b) s *= g;
}

void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    // Fades are cut to the buffer's length; where the two overlap, both factors apply.
    const size_t fi = std::min(b.size(), samplesFor(inSeconds));
    const size_t fo = std::min(b.size(), samplesFor(outSeconds));
    for (size_t i = 0; i < fi; ++i) b[i] *= static_cast<float>(i) / fi;
    for (size_t i = 0; i < fo; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fo;
}

} // namespace assetgen
