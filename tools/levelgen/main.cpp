// levelgen: writes the level-root files from the difficulty curve and the checker's
// measurements. Deterministic: the same curve, seed and measurements give the same files.
//   levelgen [--curve FILE] [--measured FILE] [--out DIR] [--check]
// --check compares with the files in DIR instead of writing, and exits 1 when they differ.
#include "tools/levelgen/LevelGenerator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

const char* kUsage =
    "usage: levelgen [--curve FILE] [--measured FILE] [--out DIR] [--check]\n"
    "  --curve FILE     difficulty curve (default tools/levelgen/curve.json)\n"
    "  --measured FILE  the level checker's measurements (default tools/levelgen/measured.json)\n"
    "  --out DIR        where the level files go (default content/levels)\n"
    "  --check          compare with the files in DIR, write nothing; exit 1 when they differ\n";

// Returns an empty string when the file can't be opened, so under --check a missing level file
// compares unequal to any non-empty generated text and counts as differing.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

int main(int argc, char** argv) {
    // With LS_SOURCE_DIR defined at build time the default paths don't depend on the working
    // directory; without it they are relative to where the tool is started.
    std::string root = ".";
#ifdef LS_SOURCE_DIR
    root = LS_SOURCE_DIR;
#endif
    std::string curvePath = root + "/tools/levelgen/curve.json", measuredPath = root + "/tools/levelgen/measured.json",
                outDir = root + "/content/levels";
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, without its value, fails the i + 1 < argc test and falls through
        // to the bad argument branch, which exits with 2.
        if (a == "--curve" && i + 1 < argc) curvePath = argv[++i];
        else if (a == "--measured" && i + 1 < argc) measuredPath = argv[++i];
        else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--check") check = true;
        else if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            return 0;
        } else {
            std::fprintf(stderr, "levelgen: bad argument \"%s\"\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    std::vector<ls::GeneratedLevel> levels;
    try {
        // Loading and generation finish for the whole set before the loop below writes anything,
        // so bad input leaves the output directory untouched.
        levels = ls::generateLevels(ls::loadCurve(curvePath), ls::loadMeasurements(measuredPath));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 2;
    }

    int unmeasured = 0, differing = 0;
    std::set<std::string> kinds;
    std::printf("level  measured  bullets  stars at        layout\n");
    for (const auto& g : levels) {
        kinds.insert(g.kinds.begin(), g.kinds.end());
        unmeasured += !g.measured;
        std::printf("%-5d  %-8s  %7d  %3d/%3d/%3d  %s\n", g.level, g.measured ? "yes" : "NO", g.bullets, g.first, g.second, g.third,
                    g.layout.c_str());
        const std::string path = outDir + "/" + g.fileName;
        if (check) {
            // The whole text is compared, so even a whitespace change counts. The loop goes on
            // after a mismatch to report every differing file in one run.
            if (readFile(path) != g.text) {
                std::fprintf(stderr, "levelgen: %s differs from the generated level\n", path.c_str());
                ++differing;
            }
            continue;
        }
        std::filesystem::create_directories(outDir);
        std::ofstream out(path);
        out << g.text;
        // A failed open also leaves the stream in a failed state, so this one test covers it.
        // Levels written earlier in the loop stay on disk.
        if (!out) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
            return 2;
        }
    }
    std::string used;
    for (const auto& k : kinds) used += " " + k;
    std::printf("kinds used:%s\n", used.c_str());
    // Only a notice: with 3 unmeasured levels and no other problem the exit code is still 0.
    if (unmeasured)
        std::printf("levelgen: %d level(s) not measured for their layout: run levelcheck --measure %s, then levelgen again\n", unmeasured,
                    measuredPath.c_str());
    // Exit code 1 is kept for differences; bad arguments, load errors and write failures give 2.
    if (check && differing) return 1;
    return 0;
}
