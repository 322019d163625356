#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

SoundFigures measure(const Buffer& b) {
    SoundFigures f;
    if (b.empty()) return f;
    f.seconds = static_cast<double>(b.size()) / kSampleRate;
    double peak = 0, sum = 0;
    size_t crossings = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(b[i])));
        sum += static_cast<double>(b[i]) * b[i];
        if (i > 0 && (b[i - 1] < 0) != (b[i] < 0)) ++crossings;
    }
    // Values up to 1e-6 count as -120 dB, since the logarithm of 0 is not finite.
    const auto db = [](double v) { return v > 1e-6 ? 20 * std::log10(v) : -120.0; };
    f.peakDb = db(peak);
    f.rmsDb = db(std::sqrt(sum / b.size()));
    // A tone crosses zero twice per cycle, so 880 crossings in one second give 440 Hz.
    f.zeroCrossHz = crossings / (2 * f.seconds);
    f.loopJump = std::abs(static_cast<double>(b.back()) - b.front());
    const size_t half = b.size() / 2;
    if (half > 0) f.midJump = std::abs(static_cast<double>(b[half]) - b[half - 1]);
    // In a silent buffer the threshold is 0, so the first sample matches and attackMs is 0.
    for (size_t i = 0; i < b.size(); ++i)
        if (std::abs(b[i]) >= peak / 2) {
            f.attackMs = 1000.0 * i / kSampleRate;
            break;
        }
    return f;
}

std::string formatFigures(const std::string& name, const SoundFigures& f, bool loops) {
    char line[200];
    std::snprintf(line, sizeof line, "%-15s %6.2f s  peak %6.1f dB  rms %6.1f dB  zc %6.0f Hz  attack %6.1f ms", name.c_str(), f.seconds,
                  f.peakDb, f.rmsDb, f.zeroCrossHz, f.attackMs);
    std::string s = line;
    if (loops) {
        std::snprintf(line, sizeof line, "  join step %.4f (half-way step %.4f)", f.loopJump, f.midJump);
        s += line;
    }
    return s;
}

} // namespace assetgen
