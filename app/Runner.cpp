#include "Runner.h"

#include "Options.h"
#include "SampleComponents.h"
#include "Scenario.h"

#include <headless/HeadlessAudioDevice.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/Scheduler.h>
#include <ls/Trace.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

namespace ls {

void registerGameComponents();

namespace {

std::string findContentDir(const Options& o) {
    if (!o.contentDir.empty()) return o.contentDir;
    if (std::filesystem::exists("content/scenes/build.json")) return "content";
#ifdef LS_SOURCE_DIR
    const std::string src = std::string(LS_SOURCE_DIR) + "/content";
    if (std::filesystem::exists(src + "/scenes/build.json")) return src;
#endif
    return "content";
}

void presetPrefs(PreferenceStore& prefs, const Value& table) {
    for (const auto& [k, v] : table.members()) {
        if (v.isString()) prefs.setString(k, v.asString());
        else if (v.isNumber()) prefs.setInt(k, static_cast<int>(v.asNumber()));
        else if (v.isArray()) {
            std::vector<int> a;
            for (const auto& i : v.items()) a.push_back(static_cast<int>(i.asNumber()));
            prefs.setIntArray(k, a);
        }
    }
}

void printSummary(const Engine& engine, const std::vector<TraceEvent>& events, int errors, double seconds) {
    std::map<std::string, int> kinds;
    for (const auto& e : events) kinds[e.kind]++;
    std::printf("longshot: %lld frames, %.2f s virtual, scene \"%s\"\n", static_cast<long long>(engine.time().frameCount), seconds,
                engine.activeScene() ? engine.activeScene()->name().c_str() : "");
    std::printf("  objects %zu components, %d tweens running, %zu delayed calls pending\n", engine.allComponents().size(),
                const_cast<Engine&>(engine).tweens().count(), const_cast<Engine&>(engine).scheduler().pending());
    std::string line = "  trace:";
    for (const auto& [k, n] : kinds) line += " " + k + "=" + std::to_string(n);
    std::printf("%s\n", line.c_str());
    std::printf("  %d error line(s) logged\n", errors);
}

} // namespace

int runLongshot(int argc, char** argv) {
    Options opts;
    std::string error;
    if (!parseOptions(argc, argv, opts, error)) {
        std::fprintf(stderr, "longshot: %s\n\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    if (opts.help) {
        std::printf("%s", usageText().c_str());
        return 0;
    }
    Scenario scenario;
    if (!opts.scenario.empty()) {
        if (!loadScenario(opts.scenario, scenario, error)) {
            std::fprintf(stderr, "longshot: bad scenario: %s\n", error.c_str());
            return 2;
        }
        opts.headless = true;
    }
    if (!opts.headless) {
        std::fprintf(stderr,
                     "longshot: the desktop window is not available in this build yet; running headless.\n"
                     "          (see --help for the headless options)\n");
        opts.headless = true;
    }

    int errors = 0;
    LogSink previous = setLogSink([&errors](LogLevel l, const std::string&) {
        if (l == LogLevel::Error) ++errors;
    });

    registerEngineComponents();
    registerSampleComponents();
    registerGameComponents();

    Engine engine;
    engine.setContentRoot(findContentDir(opts));
    const uint64_t seed = opts.seed ? *opts.seed : scenario.seed ? *scenario.seed : 1;
    engine.random().reseed(seed);

    // Preferences: the data folder's store; headless runs without --data-dir use memory only
    // so tests and checks never touch a player's progress.
    std::unique_ptr<PreferenceStore> prefs;
    std::string dataDir = opts.dataDir;
    if (dataDir.empty() && !opts.headless) dataDir = defaultDataDir();
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        prefs = openSqlitePreferences(dataDir + "/prefs.sqlite");
        engine.setDataDir(dataDir);
    } else {
        prefs = makeMemoryPreferences();
    }
    engine.setPreferences(prefs.get());
    presetPrefs(*prefs, scenario.prefs);

    Trace& tr = trace();
    tr.setRecording(true);
    tr.clearRecorded();
    tr.setClock([&engine](int64_t& f, double& t, double& rt) {
        f = engine.time().frameCount;
        t = engine.time().time;
        rt = engine.time().realTime;
    });
    if (!opts.trace.empty() && !tr.openFile(opts.trace)) {
        setLogSink(previous);
        return 2;
    }

    HeadlessAudioDevice audio;
    engine.setAudioDevice(&audio);
    ScenarioInputSource input(engine, scenario.inputs);
    engine.setInputSource(&input);

    int rc = 0;
    double seconds = opts.seconds ? *opts.seconds : scenario.seconds ? *scenario.seconds : 10.0;
    try {
        registerContentScenes(engine);
        std::string first = opts.scene ? *opts.scene : scenario.scene;
        if (first.empty()) first = engine.sceneName(0);
        if (engine.sceneIndex(first) < 0) {
            std::fprintf(stderr, "longshot: no scene \"%s\" in the build list\n", first.c_str());
            rc = 2;
        } else {
            engine.loadScene(first);
            const double step = scenario.step;
            const int64_t frames = static_cast<int64_t>(seconds / step + 0.5);
            for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame(step);
        }
    } catch (const ContentError& e) {
        std::fprintf(stderr, "longshot: content error: %s\n", e.what());
        rc = 3;
    }

    const auto& events = tr.recorded();
    printSummary(engine, events, errors, engine.time().realTime);
    const auto unmet = checkExpectations(scenario.expect, events);
    for (const auto& u : unmet) std::fprintf(stderr, "longshot: scenario: %s\n", u.c_str());
    if (!unmet.empty() && rc == 0) rc = 1;
    if (rc == 0 && !scenario.expect.empty()) std::printf("  scenario: all %zu expectations met\n", scenario.expect.size());

    tr.setClock(nullptr);
    tr.close();
    setLogSink(previous);
    return rc;
}

} // namespace ls
