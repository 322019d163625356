#include "Options.h"

#include "Scenario.h"

#include <ls/services/PackedDate.h>
#include <ls/services/TimeZone.h>

#include <cstdlib>

namespace ls {

std::string usageText() {
    return "usage: longshot [--headless] [--scenario FILE] [--trace FILE] [--data-dir DIR] [--seconds S]\n"
           "                [--seed N] [--scene NAME] [--content DIR] [--screenshot SECONDS:FILE]...\n"
           "                [--fullscreen] [--fps] [--target-fps N] [--frame-log FILE] [--level N] [--plain-look]\n"
           "                [--clock \"YYYY-MM-DD hh:mm:ss\"] [--zone NAME]\n"
           "                [--config-url URL] [--ads PROFILE]\n"
           "\n"
           "  --headless            no window: virtual clock, 1/60 s per frame, runs as fast as it can\n"
           "  --scenario FILE       JSON scenario: preferences, scene, seconds, seed and timed inputs\n"
           "  --trace FILE          JSON-lines trace of everything a player would notice\n"
           "  --data-dir DIR        where preferences and logs live (default $XDG_DATA_HOME/longshot)\n"
           "  --seconds S           stop after S seconds (virtual when headless)\n"
           "  --seed N              seed of the one random generator (default 1)\n"
           "  --scene NAME          open this scene of the build list first\n"
           "  --content DIR         content folder (default: the one next to the program's source)\n"
           "  --screenshot S:FILE   write a PNG of the frame at S seconds (repeatable)\n"
           "  --fullscreen          start in fullscreen (F11 toggles)\n"
           "  --fps                 show the frame-rate counter (F3 switches it)\n"
           "  --target-fps N        frames per second the window aims for (default 60, 0: as many as it can)\n"
           "  --frame-log FILE      one line per frame: frame, shown at, interval, work, finish, wait, swap (ms)\n"
           "  --level N             open the in-game scene on level N\n"
           "  --plain-look          draw flat colours: no textures, shadows or rims, primitives for models\n"
           "  --clock TIME          virtual wall clock from this universal time (headless default 2026-01-01 00:00:00)\n"
           "  --zone NAME           local time zone, e.g. Europe/Berlin (default: UTC headless, the machine's otherwise)\n"
           "  --config-url URL      fetch the remote configuration document from URL (http or https)\n"
           "  --ads PROFILE         ad-network behaviour: a name under content/ads/ (all-ready,\n"
           "                        none-ready, always-skipped, ...) or a JSON file\n"
           "See docs/running.md for the scenario format and the trace kinds.\n";
}

// The whole string must be used up by strtod: "2.5" passes, while "2.5s" leaves end at the 's' and
// fails. out is written even on failure.
static bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty();
}

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") out.headless = true;
        else if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--fullscreen") out.fullscreen = true;
        else if (a == "--fps") out.fps = true;
        else if (a == "--plain-look") out.plainLook = true;
        else if (a == "--scenario") {
            if (!value(out.scenario)) return false;
        } else if (a == "--frame-log") {
            if (!value(out.frameLog)) return false;
        } else if (a == "--target-fps" || a == "--level") {
            if (!value(v)) return false;
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            const long least = a == "--level" ? 1 : 0;
            if (v.empty() || !end || *end != '\0' || n < least || n > 1000) {
                error = a + " needs a whole number from " + std::to_string(least) + " to 1000, got \"" + v + "\"";
                return false;
            }
            if (a == "--level") out.level = static_cast<int>(n);
            else out.targetFps = static_cast<int>(n);
        } else if (a == "--trace") {
            if (!value(out.trace)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--content") {
            if (!value(out.contentDir)) return false;
        } else if (a == "--ads") {
            if (!value(out.adProfile)) return false;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            out.scene = v;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double d;
            if (!parseNumber(v, d) || !(d > 0 && d <= kMaxScenarioSeconds)) {
                error = "--seconds needs a positive number up to " + Value(kMaxScenarioSeconds).dump() + ", got \"" + v + "\"";
                return false;
            }
            out.seconds = d;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            const unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || !end || *end != '\0' || v[0] == '-') {
                error = "--seed needs a non-negative integer, got \"" + v + "\"";
                return false;
            }
            out.seed = s;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            const size_t colon = v.find(':');
            double d;
            if (colon == std::string::npos || colon + 1 >= v.size() || !parseNumber(v.substr(0, colon), d) ||
                !(d >= 0 && d <= kMaxScenarioSeconds)) {
                error = "--screenshot needs SECONDS:FILE, got \"" + v + "\"";
                return false;
            }
            out.screenshots.push_back({d, v.substr(colon + 1)});
        } else if (a == "--clock") {
            if (!value(v)) return false;
            out.clockStart = parseDateTicks(v);
            if (!out.clockStart) {
                error = "--clock needs a universal time \"YYYY-MM-DD hh:mm:ss\", got \"" + v + "\"";
                return false;
            }
        } else if (a == "--config-url") {
            if (!value(v)) return false;
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                error = "--config-url needs an http:// or https:// address, got \"" + v + "\"";
                return false;
            }
            out.configUrl = v;
        } else if (a == "--zone") {
            if (!value(out.zone)) return false;
            std::string why;
            if (!TimeZone::find(out.zone, &why)) {
                error = "--zone: " + why;
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

std::string defaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable the folder is
    // relative to the working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/longshot";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/longshot";
    return ".longshot";
}

} // namespace ls
