// levelcheck: plays every level (or a range) headlessly with the aiming bot and prints a table.
// Exits 1 when a level cannot be completed with its bullets, 2 on bad arguments or content.
//   levelcheck [--content DIR] [--levels-dir DIR] [--levels N | A-B] [--seed N] [--gun N]
//              [--measure FILE] [--shots]
#include "tools/levelcheck/CheckReport.h"
#include "tools/levelcheck/LevelSession.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const char* kUsage =
    "usage: levelcheck [--content DIR] [--levels-dir DIR] [--levels N | A-B] [--seed N] [--gun N]\n"
    "                  [--measure FILE] [--shots]\n"
    "  --content DIR     content folder (default: the source tree's content/)\n"
    "  --levels-dir DIR  folder of level files (default: <content>/levels)\n"
    "  --levels N | A-B  the levels to play (default: all)\n"
    "  --seed N          engine random seed (default 1)\n"
    "  --gun N           weapon index (default 0)\n"
    "  --measure FILE    play with plenty of bullets and no target score, hit every scoring\n"
    "                    target once and write the points after each shot to FILE\n"
    "  --shots           print every shot\n";

bool parseInt(const std::string& s, long long& out) {
    // strtoll stops at the first character that is no digit, so the end pointer must reach the
    // terminator: "12" passes, "12x" and "" fail. Negative numbers pass, so callers check the
    // range. out is written even on failure.
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace ls;
    namespace fs = std::filesystem;
    SessionOptions base;
#ifdef LS_SOURCE_DIR
    base.contentRoot = std::string(LS_SOURCE_DIR) + "/content";
#else
    base.contentRoot = "content";
#endif
    std::string range, measureFile;
    bool printShots = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--content" && value(v)) base.contentRoot = v;
        else if (a == "--levels-dir" && value(v)) base.levelsDir = v;
        else if (a == "--levels" && value(v)) range = v;
        else if (a == "--seed" && value(v) && parseInt(v, n) && n >= 0) base.seed = static_cast<uint64_t>(n);
        else if (a == "--gun" && value(v) && parseInt(v, n) && n >= 0 && n < 5) base.gun = static_cast<int>(n);
        else if (a == "--measure" && value(v)) measureFile = v;
        else if (a == "--shots") printShots = true;
        else if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            return 0;
        } else {
            std::fprintf(stderr, "levelcheck: bad argument \"%s\"\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    const std::string levelsDir = base.levelsDir.empty() ? base.contentRoot + "/levels" : base.levelsDir;
    if (!fs::is_directory(levelsDir)) {
        std::fprintf(stderr, "levelcheck: no level folder %s\n", levelsDir.c_str());
        return 2;
    }
    std::vector<int> all = levelNumbersIn(levelsDir);
    std::vector<int> levels;
    if (range.empty()) {
        levels = all;
    } else {
        const size_t dash = range.find('-');
        long long a = 0, b = 0;
        const bool ok = dash == std::string::npos ? parseInt(range, a) && (b = a, true)
                                                  : parseInt(range.substr(0, dash), a) && parseInt(range.substr(dash + 1), b);
        if (!ok || a < 1 || b < a) {
            std::fprintf(stderr, "levelcheck: bad level range \"%s\"\n", range.c_str());
            return 2;
        }
        for (int l : all)
            if (l >= a && l <= b) levels.push_back(l);
    }
    if (levels.empty()) {
        std::fprintf(stderr, "levelcheck: no levels to play in %s\n", levelsDir.c_str());
        return 2;
    }

    base.measure = !measureFile.empty();
    std::vector<LevelResult> results;
    bool allGood = true, contentBroken = false;
    for (int l : levels) {
        SessionOptions o = base;
        o.level = l;
        LevelResult r = playLevel(o);
        if (!r.loadError.empty()) contentBroken = true;
        const bool good = base.measure ? r.end == BotEnd::MeasureDone && !r.shotLog.empty() && r.shotLog.back().total > 0 : r.completed;
        allGood = allGood && good;
        if (printShots)
            for (size_t i = 0; i < r.shotLog.size(); ++i) {
                const BotShot& s = r.shotLog[i];
                std::printf("  level %d shot %zu: aimed at %s%s, struck %s, +%d = %d\n", l, i + 1, s.aimedAt.c_str(),
                            s.blocker ? " (blocker)" : "", s.struck.empty() ? "nothing" : s.struck.c_str(), s.points, s.total);
            }
        results.push_back(std::move(r));
        std::fflush(stdout);
    }
    std::printf("%s", formatTable(results).c_str());
    std::fflush(stdout);
    if (base.measure) {
        std::string error;
        if (!writeMeasurements(measureFile, levelsDir, results, error)) {
            std::fprintf(stderr, "levelcheck: %s\n", error.c_str());
            return 2;
        }
        std::printf("levelcheck: measurements written to %s\n", measureFile.c_str());
    }
    if (contentBroken) return 2;
    if (!allGood) {
        std::fprintf(stderr, "levelcheck: %s\n",
                     base.measure ? "some levels could not be measured" : "some levels cannot be completed with their bullets");
        return 1;
    }
    return 0;
}
