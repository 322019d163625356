#pragma once
// Plays one level of the in-game scene headlessly with the aiming bot, in an engine of its own
// (fresh preferences, seeded random generator, virtual clock), and reports how it went.
#include "tools/levelcheck/LevelBot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ls {

struct SessionOptions {
    std::string contentRoot; // the content folder (scenes, templates, assets)
    std::string levelsDir;   // the folder of level files; empty: <contentRoot>/levels
    int level = 1;
    uint64_t seed = 1;        // the engine's random generator
    int gun = 0;              // weapon index ("currentGun")
    bool measure = false;     // plenty of bullets, no target score: hit every scoring target once
    double maxSeconds = 600;  // virtual seconds before the run is given up
    double step = 1.0 / 60.0; // virtual seconds per frame
    BotSettings bot{};
    // Runs one frame; empty: engine.frame(step). Benchmarks wrap it to time frames.
    std::function<void(Engine&, double step)> runFrame;
};

struct LevelResult {
    int level = 0;
    std::string environment;
    BotEnd end = BotEnd::Playing;
    bool completed = false;
    int shots = 0;   // shots fired
    int bullets = 0; // bullets the level grants
    int points = 0;
    int target = 0; // third star threshold
    int firstStar = 0, secondStar = 0;
    int stars = 0;         // thresholds reached by the points
    double seconds = 0;    // virtual seconds until the outcome
    int errorLines = 0;    // error lines the game logged
    std::string loadError; // content error that stopped the scene load
    std::vector<BotShot> shotLog;
};

LevelResult playLevel(const SessionOptions& options);

// Level numbers of the level files in a folder, in order (the files' "level" entries).
std::vector<int> levelNumbersIn(const std::string& levelsDir);

} // namespace ls
