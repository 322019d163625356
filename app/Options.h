#pragma once
// Command-line options of the longshot program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ls {

struct ScreenshotRequest {
    double seconds = 0;
    std::string file;
};

struct Options {
    bool headless = false;
    bool help = false;
    std::string scenario;
    std::string trace;
    std::string dataDir;
    std::string contentDir;
    std::string adProfile; // name under content/ads/ or a file
    std::optional<double> seconds;
    std::optional<uint64_t> seed;
    std::optional<std::string> scene;
    std::vector<ScreenshotRequest> screenshots;
    bool fullscreen = false;
    bool fps = false;
    bool plainLook = false;   // the renderer's plain look (GlRendererOptions::plainLook)
    int targetFps = 60;       // the desktop loop's frames per second (0: as fast as it can)
    std::string frameLog;     // one line per frame: when it was shown and what it cost
    std::optional<int> level; // open the in-game scene on this level
    // The wall clock: its start in universal time (ticks since 0001-01-01) makes it virtual,
    // moving with the run's real time; without it headless runs start at 2026-01-01 00:00:00
    // and desktop runs read the system clock. zone: the local zone's name (default: UTC
    // headless, the machine's zone on the desktop).
    std::optional<int64_t> clockStart;
    std::string zone;
    // The configuration document's address for this run (replaces the build's).
    std::optional<std::string> configUrl;
};

// Parses argv; on a bad option returns false with the message in error.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
std::string usageText();
// $XDG_DATA_HOME/longshot, or ~/.local/share/longshot.
std::string defaultDataDir();

} // namespace ls
