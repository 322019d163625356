#include "Music.h"

#include <cmath>
#include <vector>

namespace assetgen {
namespace {

using BQ = Biquad::Kind;

// Equal temperament around A4: note 69 is 440 Hz and 12 steps double the frequency, so note 57
// gives 220 Hz.
double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A loop measured in beats; everything placed in it wraps around its end.
class Loop {
public:
    // The length is beats times seconds per beat: 32 beats at 80 per minute are 32 * 0.75 = 24 s.
    Loop(double bpm, int beats) : beat_(60.0 / bpm), buf_(samplesFor(beats * 60.0 / bpm), 0.0f) {}
    double beat() const { return beat_; }
    void add(const Buffer& note, double atBeat, double gain) { mixLooped(buf_, note, samplesFor(atBeat * beat_), gain); }
    Buffer& buffer() { return buf_; }

private:
    double beat_;
    Buffer buf_;
};

// Two saws 0.3 % below and above the pitch drift in and out of step, which thickens the tone; at
// 220 Hz they beat 1.32 times a second. The 0.3 starts the second one part-way through its cycle,
// and the triangle adds the octave below.
Buffer pad(int midi, double seconds) {
    Buffer b = silence(seconds + 1.2);
    Biquad lp(BQ::LowPass, 1100, 0.7);
    const double f = hz(midi);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double s = softSaw(f * 0.997 * t, f) + softSaw(f * 1.003 * t + 0.3, f) + 0.6 * triangle(f * 0.5 * t);
        b[i] = static_cast<float>(lp.process(static_cast<float>(s)) * noteEnv(t, 0.35, seconds, 0.45));
    }
    return b;
}

// The modulator runs at the note's own frequency, so the partials stay harmonic. Its depth decays
// with a 0.25 s time constant, so a note starts bright and turns mellow.
Buffer keys(int midi, double tau) {
    Buffer b = silence(tau * 5);
    const double f = hz(midi);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A gentle two-operator tone, like an electric piano.
        const double mod = 0.9 * std::exp(-t / 0.25) * std::sin(2 * kPi * f * t);
        const double s = std::sin(2 * kPi * f * t + mod) + 0.15 * std::sin(2 * kPi * 2 * f * t);
        b[i] = static_cast<float>(s * decayEnv(t, 0.003, tau));
    }
    return b;
}

// bite sets both the filter cutoff and the level of a saw that fades with an 80 ms time constant,
// leaving the sine. A bite of 0.2 gives a 740 Hz cutoff, 0.8 gives 1460 Hz.
Buffer bass(int midi, double seconds, double bite) {
    Buffer b = silence(seconds + 0.3);
    Biquad lp(BQ::LowPass, 500 + 1200 * bite, 1.0);
    const double f = hz(midi);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double s = std::sin(2 * kPi * f * t) + bite * softSaw(f * t, f) * std::exp(-t / 0.08);
        b[i] = static_cast<float>(lp.process(static_cast<float>(s)) * noteEnv(t, 0.006, seconds, 0.05));
    }
    return b;
}

Buffer lead(int midi, double seconds) {
    Buffer b = silence(seconds + 0.25);
    Biquad lp(BQ::LowPass, 2600, 0.8);
    const double f = hz(midi);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double vib = 1 + 0.006 * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, t / 0.25);
        // The phase is summed step by step because the pitch keeps changing; multiplying the
        // varying frequency by t would make the vibrato swing wider the longer the note lasts.
        phase += f * vib / kSampleRate;
        const double s = 0.6 * softSquare(phase, f) + 0.4 * softSaw(phase, f);
        b[i] = static_cast<float>(lp.process(static_cast<float>(s)) * noteEnv(t, 0.01, seconds, 0.07));
    }
    return b;
}

Buffer kick() {
    Buffer b = thump(160, 45, 0.025, 0.45, 0.14);
    // Adds a click to the attack: a step of 0.4 that falls to nothing over 60 samples.
    for (size_t i = 0; i < 60 && i < b.size(); ++i) b[i] += static_cast<float>(0.4 * (1 - i / 60.0));
    return b;
}

Buffer snare(Rng& rng) {
    Buffer b = noiseBurst(0.3, 0.001, 0.07, Biquad(BQ::BandPass, 2000, 0.7), rng);
    mixInto(b, thump(230, 180, 0.02, 0.2, 0.04), 0, 0.6);
    return b;
}

Buffer hat(Rng& rng, bool open) {
    return noiseBurst(open ? 0.35 : 0.08, 0.0005, open ? 0.11 : 0.018, Biquad(BQ::HighPass, 7000, 0.7), rng);
}

struct Note {
    double beat; // from the start of the loop
    int midi;
    double length; // beats
};

} // namespace

Buffer menuMusic() {
    Rng rng = Rng::forName("music_menu");
    Loop loop(80, 32);
    const double beat = loop.beat();
    // One chord per bar: Cmaj7 Am7 Fmaj7 G6 | Dm7 Em7 Fmaj7 Gsus.
    const std::vector<std::vector<int>> chords = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64},
                                                  {50, 53, 57, 60}, {52, 55, 59, 62}, {53, 57, 60, 64}, {55, 60, 62, 67}};
    const int roots[] = {36, 33, 41, 43, 38, 40, 41, 43};
    for (int bar = 0; bar < 8; ++bar) {
        const double at = bar * 4.0;
        for (int n : chords[bar]) loop.add(pad(n, 4 * beat - 0.2), at, 0.05);
        // Arpeggio in eighths, an octave up, up and back down the chord.
        const int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e) loop.add(keys(chords[bar][order[e]] + 12, 0.35), at + e * 0.5, e % 2 ? 0.1 : 0.14);
        loop.add(bass(roots[bar], 1.6 * beat, 0.2), at, 0.5);
        loop.add(bass(roots[bar] + 7, 0.9 * beat, 0.2), at + 2.5, 0.35);
        loop.add(kick(), at, 0.25);
        for (int e = 0; e < 8; ++e) loop.add(hat(rng, false), at + e * 0.5 + 0.25, e % 2 ? 0.05 : 0.08);
    }
    // A slow tune over the second half.
    const Note tune[] = {{16, 76, 1.5}, {17.5, 74, 0.5}, {18, 72, 2},     {20, 71, 1.5}, {21.5, 72, 0.5},
                         {22, 74, 2},   {24, 72, 1.5},   {25.5, 69, 0.5}, {26, 72, 2},   {28, 74, 3}};
    for (const Note& n : tune) loop.add(keys(n.midi + 12, 0.25 + 0.35 * n.length), n.beat, 0.16);
    loopReverb(loop.buffer(), 0.35);
    normalize(loop.buffer(), 0.7);
    return loop.buffer();
}

Buffer inGameMusic() {
    Rng rng = Rng::forName("music_ingame");
    Loop loop(120, 48);
    const double beat = loop.beat();
    // Am F C G, three times.
    const std::vector<std::vector<int>> chords = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const int roots[] = {45, 41, 48, 43};
    for (int bar = 0; bar < 12; ++bar) {
        const double at = bar * 4.0;
        const int c = bar % 4;
        // Drums: four-on-the-floor with a snare backbeat and eighth hats.
        for (int b = 0; b < 4; ++b) loop.add(kick(), at + b, 0.8);
        loop.add(snare(rng), at + 1, 0.5);
        loop.add(snare(rng), at + 3, 0.5);
        if (bar % 4 == 3) loop.add(snare(rng), at + 3.5, 0.3);
        for (int e = 0; e < 8; ++e) {
            const bool open = e == 7 && bar % 2 == 1;
            loop.add(hat(rng, open), at + e * 0.5, open ? 0.2 : (e % 2 ? 0.22 : 0.12));
        }
        // Bass: eighths, root then octave.
        for (int e = 0; e < 8; ++e) loop.add(bass(roots[c] - 12 + (e % 2 ? 12 : 0), 0.4 * beat, 0.8), at + e * 0.5, 0.45);
        // Off-beat chord stabs.
        for (double off : {0.5, 1.5, 2.5, 3.5})
            for (int n : chords[c]) loop.add(pad(n + 12, 0.25 * beat), at + off, 0.045);
    }
    // The lead comes in after four bars: an A-minor pentatonic hook and its answer.
    const Note hook[] = {{0, 76, 0.5},    {0.5, 79, 0.5}, {1, 81, 1},    {2.5, 79, 0.5},  {3, 76, 1},     {4, 74, 0.5},
                         {4.5, 76, 0.5},  {5, 72, 1.5},   {7, 74, 1},    {8, 72, 0.5},    {8.5, 74, 0.5}, {9, 76, 1},
                         {10.5, 74, 0.5}, {11, 72, 1},    {12, 69, 1.5}, {13.5, 72, 0.5}, {14, 71, 2}};
    for (int rep = 0; rep < 2; ++rep)
        for (const Note& n : hook) loop.add(lead(n.midi, n.length * beat * 0.9), 16 + rep * 16 + n.beat, 0.12);
    loopReverb(loop.buffer(), 0.2);
    normalize(loop.buffer(), 0.7);
    return loop.buffer();
}

} // namespace assetgen
