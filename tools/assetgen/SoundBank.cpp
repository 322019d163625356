#include "SoundBank.h"

#include "Music.h"

#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

using BQ = Biquad::Kind;

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Buffer finish(Buffer b, double peak = 0.89) {
    fadeEdges(b, 0.0005, 0.02);
    normalize(b, peak);
    return b;
}

// ---- shots -------------------------------------------------------------------------------

struct GunVoice {
    double crackGain, crackTau, bodyFreq, bodyTau, thumpGain, thumpFrom, thumpTo, thumpTau, tailFreq, tailTau, tailGain;
    double echoDelay, echoGain, seconds;
};

Buffer gunshot(const std::string& seedName, const GunVoice& v) {
    Rng rng = Rng::forName(seedName);
    Buffer out = silence(v.seconds);
    // The supersonic crack: bright, a few milliseconds.
    mixInto(out, noiseBurst(0.08, 0.0003, v.crackTau, Biquad(BQ::HighPass, 1800, 0.7), rng), 0, v.crackGain);
    // Muzzle blast body and the low thump of the charge.
    mixInto(out, noiseBurst(v.seconds, 0.001, v.bodyTau, Biquad(BQ::LowPass, v.bodyFreq, 0.8), rng), 0, 1.2);
    mixInto(out, thump(v.thumpFrom, v.thumpTo, 0.03, v.seconds, v.thumpTau), 0, v.thumpGain);
    // The rolling tail off the surroundings.
    mixInto(out, noiseBurst(v.seconds, 0.02, v.tailTau, Biquad(BQ::BandPass, v.tailFreq, 0.9), rng), 0.01, v.tailGain);
    echo(out, v.echoDelay, 0.35, v.echoGain);
    // A touch of saturation makes it punch.
    normalize(out, 1.0);
    for (float& s : out) s = static_cast<float>(std::tanh(1.8 * s));
    return finish(out);
}

Buffer rifleCrack() { return gunshot("rifle", {1.8, 0.007, 1400, 0.05, 0.5, 150, 65, 0.05, 900, 0.18, 0.5, 0.11, 0.25, 0.9}); }
Buffer sniperBoom() { return gunshot("sniper", {1.2, 0.009, 500, 0.16, 0.9, 90, 38, 0.2, 380, 0.5, 0.8, 0.19, 0.35, 1.8}); }
Buffer magnumBang() { return gunshot("magnum", {1.5, 0.007, 900, 0.08, 0.6, 120, 55, 0.08, 600, 0.3, 0.6, 0.14, 0.3, 1.2}); }

Buffer bowTwang() {
    Rng rng = Rng::forName("bow");
    Buffer out = silence(0.75);
    // String release: a low pluck whose pitch settles as the string goes slack.
    Buffer s = pluck(98, 0.75, 0.996, rng);
    Biquad warm(BQ::LowPass, 1800, 0.7);
    for (float& x : s) x = warm.process(x);
    mixInto(out, s, 0.004, 0.9);
    // The limb knock and the arrow's whoosh leaving.
    mixInto(out, noiseBurst(0.05, 0.0005, 0.008, Biquad(BQ::BandPass, 900, 1.5), rng), 0, 0.8);
    Buffer whoosh = silence(0.35);
    Biquad sweep(BQ::BandPass, 2500, 2.0);
    for (size_t i = 0; i < whoosh.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        sweep.set(2500 * std::exp(-t * 5) + 400, 2.0);
        whoosh[i] = static_cast<float>(sweep.process(static_cast<float>(rng.bipolar())) * std::sin(kPi * t / 0.35));
    }
    mixInto(out, whoosh, 0.01, 0.7);
    return finish(out);
}

Buffer crossbowThunk() {
    Rng rng = Rng::forName("crossbow");
    Buffer out = silence(0.6);
    // Trigger latch click, then the heavy prod slap and a short, tight string.
    mixInto(out, noiseBurst(0.03, 0.0002, 0.003, Biquad(BQ::HighPass, 3000, 0.7), rng), 0, 0.6);
    mixInto(out, thump(190, 85, 0.02, 0.4, 0.05), 0.012, 1.0);
    mixInto(out, noiseBurst(0.3, 0.001, 0.03, Biquad(BQ::LowPass, 700, 0.9), rng), 0.012, 1.0);
    Buffer s = pluck(165, 0.4, 0.985, rng);
    mixInto(out, s, 0.012, 0.55);
    mixInto(out, noiseBurst(0.3, 0.01, 0.06, Biquad(BQ::BandPass, 1800, 2.5), rng), 0.02, 0.25);
    return finish(out);
}

// ---- impacts -----------------------------------------------------------------------------

Buffer hitTarget() {
    Rng rng = Rng::forName("hit_target");
    Buffer out = silence(0.45);
    // A bullet into a wooden board: a dull knock with the board's two body modes ringing.
    mixInto(out, noiseBurst(0.3, 0.0005, 0.02, Biquad(BQ::LowPass, 1500, 0.7), rng), 0, 1.0);
    Buffer exc = noiseBurst(0.45, 0.0005, 0.004, Biquad(BQ::LowPass, 4000, 0.7), rng);
    for (double mode : {310.0, 720.0, 1130.0}) {
        Biquad ring(BQ::BandPass, mode, 18);
        Buffer r = exc;
        for (float& x : r) x = ring.process(x);
        mixInto(out, r, 0, 6.0 * 300 / mode);
    }
    mixInto(out, thump(170, 110, 0.02, 0.3, 0.05), 0, 0.6);
    return finish(out);
}

Buffer hitGlass() {
    Rng rng = Rng::forName("hit_glass");
    Buffer out = silence(1.0);
    // The break, then shards tinkling down, thick at first and thinning out.
    mixInto(out, noiseBurst(0.2, 0.0003, 0.012, Biquad(BQ::HighPass, 2500, 0.7), rng), 0, 1.0);
    mixInto(out, noiseBurst(0.9, 0.002, 0.14, Biquad(BQ::HighPass, 4500, 0.7), rng), 0, 0.25);
    for (int i = 0; i < 46; ++i) {
        const double at = 0.7 * std::pow(rng.uniform(), 1.8);
        const double f = rng.range(2400, 7500);
        mixInto(out, bell(f, 0.25, rng.range(0.015, 0.07), 0.4), at, rng.range(0.08, 0.3) * (1 - at));
    }
    return finish(out);
}

Buffer hitBalloon() {
    Rng rng = Rng::forName("hit_balloon");
    Buffer out = silence(0.3);
    // A pop: a very sharp burst whose brightness falls away fast, with a rubbery slap under it.
    Buffer pop = silence(0.25);
    Biquad lp(BQ::LowPass, 6000, 0.9);
    for (size_t i = 0; i < pop.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        lp.set(700 + 6000 * std::exp(-t / 0.012), 0.9);
        pop[i] = static_cast<float>(lp.process(static_cast<float>(rng.bipolar())) * decayEnv(t, 0.0002, 0.018));
    }
    mixInto(out, pop, 0, 1.0);
    mixInto(out, thump(260, 140, 0.01, 0.15, 0.015), 0, 0.6);
    return finish(out);
}

Buffer hitFruit() {
    Rng rng = Rng::forName("hit_fruit");
    Buffer out = silence(0.55);
    // A wet splat: a soft thump, a falling filtered squelch and a few juicy crackles.
    mixInto(out, thump(120, 70, 0.03, 0.3, 0.05), 0, 0.9);
    Buffer squelch = silence(0.5);
    Biquad bp(BQ::BandPass, 1500, 3);
    for (size_t i = 0; i < squelch.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        bp.set(280 + 1300 * std::exp(-t / 0.08), 3);
        const double wobble = 0.6 + 0.4 * std::sin(2 * kPi * 23 * t);
        squelch[i] = static_cast<float>(bp.process(static_cast<float>(rng.bipolar())) * decayEnv(t, 0.003, 0.11) * wobble);
    }
    mixInto(out, squelch, 0.003, 2.2);
    for (int i = 0; i < 14; ++i) {
        const double at = rng.range(0.0, 0.25);
        mixInto(out, noiseBurst(0.02, 0.0005, 0.003, Biquad(BQ::BandPass, rng.range(800, 2500), 4), rng), at, 0.5);
    }
    return finish(out);
}

// ---- interface and gameplay cues ---------------------------------------------------------

Buffer scopeRaise() {
    Rng rng = Rng::forName("scope");
    Buffer out = silence(0.34);
    // The scope sliding up (a rising filtered swish), then the lens settling with a click.
    Buffer slide = silence(0.2);
    Biquad bp(BQ::BandPass, 400, 2.5);
    for (size_t i = 0; i < slide.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        bp.set(400 + 1600 * t / 0.2, 2.5);
        slide[i] = static_cast<float>(bp.process(static_cast<float>(rng.bipolar())) * std::sin(kPi * t / 0.2));
    }
    mixInto(out, slide, 0, 0.8);
    mixInto(out, noiseBurst(0.04, 0.0002, 0.003, Biquad(BQ::HighPass, 2500, 0.7), rng), 0.2, 0.7);
    mixInto(out, bell(1850, 0.12, 0.012, 0.3), 0.2, 0.5);
    return finish(out, 0.7);
}

Buffer uiClick() {
    Rng rng = Rng::forName("click");
    Buffer out = silence(0.1);
    mixInto(out, bell(1250, 0.1, 0.012, 0.5), 0, 1.0);
    mixInto(out, noiseBurst(0.01, 0.0002, 0.0015, Biquad(BQ::HighPass, 3000, 0.7), rng), 0, 0.4);
    return finish(out, 0.6);
}

Buffer whoosh() {
    Rng rng = Rng::forName("effect_01");
    Buffer out = silence(0.45);
    Biquad bp(BQ::BandPass, 300, 1.6);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        bp.set(300 + 1800 * std::sin(kPi * t / 0.45), 1.6);
        out[i] = static_cast<float>(bp.process(static_cast<float>(rng.bipolar())) * std::pow(std::sin(kPi * t / 0.45), 2));
    }
    return finish(out, 0.6);
}

Buffer coinDing() {
    Buffer out = silence(0.5);
    // The classic two-note pickup: a fourth up.
    mixInto(out, bell(noteHz(83), 0.1, 0.05, 0.5), 0, 0.7);
    mixInto(out, bell(noteHz(88), 0.42, 0.14, 0.5), 0.075, 1.0);
    return finish(out, 0.7);
}

Buffer levelComplete() {
    Buffer out = silence(1.7);
    // Rising major arpeggio into a held chord with a high sparkle on top.
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) mixInto(out, bell(noteHz(run[i]), 0.5, 0.16, 0.6), 0.1 * i, 0.8);
    Buffer held = silence(1.3);
    for (int n : {60, 67, 72, 76, 79}) {
        for (size_t i = 0; i < held.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double f = noteHz(n);
            const double tone = 0.7 * softSquare(f * t, f) * 0.4 + 0.6 * sine(f * t) + 0.2 * sine(2 * f * t);
            held[i] += static_cast<float>(tone * noteEnv(t, 0.01, 0.55, 0.25) * 0.3);
        }
    }
    mixInto(out, held, 0.4, 1.0);
    mixInto(out, bell(noteHz(96), 0.6, 0.2, 0.3), 0.42, 0.35);
    mixInto(out, bell(noteHz(91), 0.6, 0.2, 0.3), 0.55, 0.25);
    return finish(out, 0.8);
}

Buffer starChime(int which) {
    Rng rng = Rng::forName("star_" + std::to_string(which));
    Buffer out = silence(0.8);
    // Each star rings higher than the last: E, G, then the C above.
    const int notes[] = {76, 79, 84};
    const int n = notes[which - 1];
    mixInto(out, bell(noteHz(n), 0.8, 0.25, 0.7), 0, 1.0);
    mixInto(out, bell(noteHz(n + 12), 0.6, 0.15, 0.4), 0.0, 0.35);
    for (int i = 0; i < 6; ++i) mixInto(out, bell(rng.range(3500, 6500), 0.2, 0.03, 0.2), 0.03 + 0.05 * i, 0.12);
    return finish(out, 0.75);
}

Buffer levelFail() {
    Buffer out = silence(2.0);
    // Four falling steps, the last one held and wobbling: a sad brass "wah wah".
    const int steps[] = {67, 66, 65, 64};
    const double at[] = {0, 0.3, 0.6, 0.9}, len[] = {0.26, 0.26, 0.26, 0.85};
    for (int i = 0; i < 4; ++i) {
        Buffer note = silence(len[i] + 0.2);
        Biquad lp(BQ::LowPass, 800, 1.2);
        double phase = 0;
        for (size_t k = 0; k < note.size(); ++k) {
            const double t = static_cast<double>(k) / kSampleRate;
            const double vib = i == 3 ? 1 + 0.018 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.2) : 1;
            const double f = noteHz(steps[i] - 12) * vib;
            phase += f / kSampleRate;
            // The mute opening and closing: the filter follows the envelope.
            const double env = noteEnv(t, 0.04, len[i], 0.06);
            lp.set(300 + 1400 * env, 1.2);
            note[k] = static_cast<float>(lp.process(static_cast<float>(softSaw(phase, f))) * env);
        }
        mixInto(out, note, at[i], 1.0);
    }
    return finish(out, 0.8);
}

// The points chime for a total of n (1..26): a quick rising arpeggio whose key climbs a
// semitone per point and which gains a note every few points, so bigger hits sound bigger.
Buffer pointsChime(int n) {
    const int root = 67 + (n - 1); // G4 upwards
    const int notesInRun = n < 10 ? 2 : n < 20 ? 3 : 4;
    const int steps[] = {0, 4, 7, 12};
    Buffer out = silence(0.12 + 0.07 * notesInRun + 0.3);
    for (int i = 0; i < notesInRun; ++i) {
        const double at = 0.07 * i;
        mixInto(out, bell(noteHz(root + steps[i]), 0.42, 0.11 + 0.03 * i, 0.55), at, i + 1 == notesInRun ? 1.0 : 0.7);
    }
    return finish(out, 0.72);
}

} // namespace

std::vector<SoundRecipe> soundRecipes() {
    std::vector<SoundRecipe> r;
    // The effect list of the sound manager, in index order 0..12.
    r.push_back({"hit_target", "0: bullet into a wooden board, knock with ringing body", hitTarget});
    r.push_back({"effect_01", "1: soft swish", whoosh});
    r.push_back({"scope", "2: scope raised, rising swish and lens click", scopeRaise});
    r.push_back({"hit_glass", "3: bottle or plate breaking, crash and falling shards", hitGlass});
    r.push_back({"hit_balloon", "4: balloon pop", hitBalloon});
    r.push_back({"hit_fruit", "5: watermelon or apple splat", hitFruit});
    r.push_back({"effect_06", "6: coin pickup ding", coinDing});
    r.push_back({"click", "7: button click", uiClick});
    r.push_back({"level_complete", "8: level complete fanfare", levelComplete});
    r.push_back({"star_1", "9: first star chime", [] { return starChime(1); }});
    r.push_back({"star_2", "10: second star chime", [] { return starChime(2); }});
    r.push_back({"star_3", "11: third star chime", [] { return starChime(3); }});
    r.push_back({"level_fail", "12: level fail, falling brass", levelFail});
    // Weapons by index, and the two names the gun templates use.
    r.push_back({"shot_0", "rifle crack", rifleCrack});
    r.push_back({"shot_1", "bow twang", bowTwang});
    r.push_back({"shot_2", "sniper boom", sniperBoom});
    r.push_back({"shot_3", "crossbow thunk", crossbowThunk});
    r.push_back({"shot_4", "magnum bang", magnumBang});
    r.push_back({"gun_shot", "rifle crack (same as shot_0)", rifleCrack});
    r.push_back({"bow_shot", "bow twang (same as shot_1)", bowTwang});
    for (int n = 1; n <= 26; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "points_%02d", n);
        r.push_back({name, "points chime for a total of " + std::to_string(n), [n] { return pointsChime(n); }});
    }
    r.push_back({"music_menu", "menu loop, calm", menuMusic, true});
    r.push_back({"music_ingame", "in-game loop, lively", inGameMusic, true});
    return r;
}

} // namespace assetgen
