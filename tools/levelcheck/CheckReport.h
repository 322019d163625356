#pragma once
// The checker's table and its measurements file.
#include "tools/levelcheck/LevelSession.h"

#include <string>
#include <vector>

namespace ls {

// One line per level: level, environment, completed, shots/bullets, points/target, stars,
// virtual seconds, and how the run ended.
std::string formatTable(const std::vector<LevelResult>& results);

// Writes (or updates, keeping levels not measured now) the measurements file the level
// generator reads: per level its layout digest and the points after each of the bot's shots.
// Returns false (and sets error) when the file cannot be read or written.
bool writeMeasurements(const std::string& path, const std::string& levelsDir, const std::vector<LevelResult>& results, std::string& error);

} // namespace ls
