#pragma once
// What the benchmarks that play the busiest level share: choosing that level, the percentile of
// a list of frame times, and a main() that opens an offscreen OpenGL window (SDL's offscreen
// driver when there is no display) for the rendered runs and reads --level and --content.
#include "sdl/DesktopPlatform.h"

#include <benchmark/benchmark.h>
#include <ls/Content.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace inflight {

inline std::string& content() {
    static std::string c = LS_SOURCE_DIR "/content";
    return c;
}

// 0: the busiest level.
inline int& levelOption() {
    static int level = 0;
    return level;
}

inline std::unique_ptr<ls::DesktopPlatform>& platform() {
    static std::unique_ptr<ls::DesktopPlatform> p;
    return p;
}

// Objects and components in a level file: the busiest level has the most of both.
inline size_t weight(const ls::Value& v) {
    size_t n = 0;
    if (v.isObject()) {
        if (v.find("components") || v.find("template")) ++n;
        for (const auto& [key, child] : v.members()) n += weight(child);
    } else if (v.isArray()) {
        for (const ls::Value& child : v.items()) n += weight(child);
    }
    return n;
}

inline int busiestLevel() {
    int best = 1;
    size_t bestWeight = 0;
    for (const auto& e : std::filesystem::directory_iterator(content() + "/levels")) {
        if (e.path().extension() != ".json") continue;
        const ls::Value doc = ls::loadJsonFile(e.path().string());
        const size_t w = weight(doc);
        const ls::Value* n = doc.find("level");
        if (n && w > bestWeight) bestWeight = w, best = static_cast<int>(n->asNumber());
    }
    return best;
}

// The level a run plays: --level N, else the busiest.
inline int level() { return levelOption() > 0 ? levelOption() : busiestLevel(); }

inline double percentile(std::vector<double> v, int pct) {
    std::sort(v.begin(), v.end());
    return v[v.size() * static_cast<size_t>(pct) / 100];
}

inline int runBenchmarks(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) levelOption() = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) content() = argv[++i];
    }
    benchmark::Initialize(&argc, argv);
    ls::DesktopOptions opts;
    opts.vsync = false;
    opts.offscreen = true;
    opts.contentRoot = content();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    platform() = ls::DesktopPlatform::create(opts, error);
    if (!platform()) std::cerr << "no desktop platform (the rendered benchmarks are skipped): " << error << "\n";
    else std::cerr << "renderer: " << platform()->videoDriver() << ", " << platform()->glRenderer() << "\n";
    benchmark::RunSpecifiedBenchmarks();
    platform().reset();
    benchmark::Shutdown();
    return 0;
}

} // namespace inflight
