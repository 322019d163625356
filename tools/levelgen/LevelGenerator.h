#pragma once
// The level generator: builds the level-root files from a difficulty curve and a seed, and sets
// each level's bullets and star thresholds from what the level checker measured on it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ls {

// One key point of the difficulty curve; values between key points are interpolated linearly.
struct CurvePoint {
    int level = 1;
    double targets = 3; // scoring objects in the level
    double nearZ = 12;  // distance band of the targets, metres
    double farZ = 18;
    double scale = 1;   // size of the target kinds
    double moving = 0;  // share of the groups that move
    double spare = 3;   // bullets beyond the shots the checker needed
    double share = 0.6; // share of the measured points that completes the level
};

struct Curve {
    uint64_t seed = 1;
    int levels = 40;
    double maxPitchUp = 4; // degrees above eye level for any aim point
    std::vector<CurvePoint> points;
    std::vector<int> blockerLevels, droneLevels;
    CurvePoint at(int level) const;
};

// Throws std::runtime_error naming the file and the problem.
Curve loadCurve(const std::string& path);

// What the checker measured on one level: the layout digest and the points after each shot.
struct Measurement {
    std::string layout;
    std::vector<int> points;
};
// Missing file: empty. Throws std::runtime_error on a bad file.
std::map<int, Measurement> loadMeasurements(const std::string& path);

struct GeneratedLevel {
    int level = 0;
    std::string fileName;  // "Level07.json"
    std::string text;      // the file's contents
    std::string layout;    // layout digest
    bool measured = false; // bullets and thresholds come from a matching measurement
    int bullets = 0, first = 0, second = 0, third = 0;
    std::vector<std::string> kinds; // templates and motion components used
};

std::vector<GeneratedLevel> generateLevels(const Curve& curve, const std::map<int, Measurement>& measured);

} // namespace ls
