#pragma once
// Figures for checking sounds without listening: length, peak and RMS level, a rough pitch
// from the zero-crossing rate, and for loops the jump where the end meets the start.
#include "Synth.h"

#include <string>

namespace assetgen {

struct SoundFigures {
    double seconds = 0;
    double peakDb = -120, rmsDb = -120;
    double zeroCrossHz = 0; // half the zero-crossing rate: the pitch of a clean tone
    double loopJump = 0;    // |last - first| sample, full scale = 1
    double midJump = 0;     // the same step half-way through: a bar start in both loops
    double attackMs = 0;    // time to reach half the peak
};

SoundFigures measure(const Buffer& b);
std::string formatFigures(const std::string& name, const SoundFigures& f, bool loops);

} // namespace assetgen
