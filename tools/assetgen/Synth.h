#pragma once
// Small synthesis kit for the generated sounds: a mono sample buffer, envelopes, filters and a
// few voices. All at one sample rate; every function is pure given its Rng.
#include "Rng.h"

#include <cstddef>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline size_t samplesFor(double seconds) { return static_cast<size_t>(seconds * kSampleRate + 0.5); }
Buffer silence(double seconds);

// exp(-t / tau) after a linear attack of `attack` seconds; 0 before t = 0.
double decayEnv(double t, double attack, double tau);
// Attack, hold at 1, then an exponential release; for sustained notes.
double noteEnv(double t, double attack, double length, double release);

// Biquad filter (RBJ cookbook). The coefficients can be recomputed every sample for sweeps.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double freq, double q) : kind_(kind) { set(freq, q); }
    void set(double freq, double q);
    float process(float x);

private:
    Kind kind_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Waveforms of phase in cycles; the square and saw are built from a few harmonics so they stay
// clean at this sample rate.
double sine(double phase);
double softSaw(double phase, double freq);
double softSquare(double phase, double freq);
double triangle(double phase);

// Adds `src` into `dst` at `at` seconds with gain; grows `dst` when needed.
void mixInto(Buffer& dst, const Buffer& src, double at, double gain);
// Same, but wraps past the end to the start: for seamless loops.
void mixLooped(Buffer& dst, const Buffer& src, size_t at, double gain);

// A struck bell/chime: inharmonic partials with their own decays.
Buffer bell(double freq, double seconds, double tau, double brightness);
// A plucked string (Karplus-Strong) of the given decay.
Buffer pluck(double freq, double seconds, double damping, Rng& rng);
// White noise through an envelope; `filter` shapes it per sample.
Buffer noiseBurst(double seconds, double attack, double tau, Biquad filter, Rng& rng);
// A sine whose pitch glides exponentially from f0 to f1 with time constant `glide`.
Buffer thump(double f0, double f1, double glide, double seconds, double tau);

// A plain feedback delay, for echo tails.
void echo(Buffer& b, double delaySeconds, double feedback, double mix);
// A few parallel comb filters run around the loop twice so the tail of the end sounds at the
// start: a small room for the music loops.
void loopReverb(Buffer& b, double mix);

// Scales so the peak is `peak` (0..1); leaves silence alone.
void normalize(Buffer& b, double peak);
// Short fades so the clip starts and ends at zero.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds);

} // namespace assetgen
