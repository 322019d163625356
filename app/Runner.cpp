#include "Runner.h"

#include "Options.h"
#include "SampleComponents.h"
#include "Scenario.h"

#include <headless/HeadlessAudioDevice.h>
#include <ls/RenderTypes.h>
#include <ls/services/Services.h>
#include <ls/services/SpawnUrlOpener.h>
#include <sdl/DesktopPlatform.h>
#include <sdl/OpenAlAudioDevice.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/Scheduler.h>
#include <ls/Trace.h>

#include "GameModule.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <map>
#include <memory>

namespace ls {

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

void printSummary(const Engine& engine, const std::vector<TraceEvent>& events, int errors, double seconds, bool headless) {
    std::map<std::string, int> kinds;
    for (const auto& e : events) kinds[e.kind]++;
    std::printf("longshot: %lld frames, %.2f s %s, scene \"%s\"\n", static_cast<long long>(engine.time().frameCount), seconds,
                headless ? "virtual" : "real",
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
    tr.stampWith(engine);
    if (!opts.trace.empty() && !tr.openFile(opts.trace)) {
        setLogSink(previous);
        return 2;
    }

    resetServicesHeadless(dataDir);
    engine.overlayHook = [](FrameDrawList& f) { f.toasts = services().toasts().active(); };

    // A window for play, or an offscreen one for scripted screenshots of a headless run.
    std::unique_ptr<DesktopPlatform> platform;
    auto set = [](const char* v) { const char* x = std::getenv(v); return x && *x; };
    const bool haveDisplay = set("DISPLAY") || set("WAYLAND_DISPLAY");
    if (!opts.headless && !haveDisplay) {
        std::fprintf(stderr,
                     "longshot: there is no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "  Play from a desktop session: scripts/play.sh (or build/app/longshot).\n"
                     "  Without a display the game runs headless, for example:\n"
                     "    build/app/longshot --headless --scenario content/scenarios/sample.json --trace /tmp/trace.jsonl\n"
                     "  (longshot --help lists the headless options; docs/running.md explains them.)\n");
        setLogSink(previous);
        return 1;
    }
    if (!opts.headless || !opts.screenshots.empty()) {
        DesktopOptions d;
        d.fullscreen = opts.fullscreen;
        d.contentRoot = engine.contentRoot();
        d.dataFolder = dataDir.empty() ? std::string(".") : dataDir;
        d.offscreen = opts.headless;
        if (opts.headless && !haveDisplay) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform = DesktopPlatform::create(d, error);
        if (!platform) {
            if (!opts.headless) {
                std::fprintf(stderr,
                             "longshot: cannot open a game window: %s\n"
                             "  The game needs a graphical session (X11 or Wayland) with OpenGL 3.3.\n"
                             "  Start it from a desktop terminal, or try it without a display:\n"
                             "    longshot --headless --scenario content/scenarios/sample.json\n"
                             "  (longshot --help lists the headless options.)\n",
                             error.c_str());
                setLogSink(previous);
                return 1;
            }
            std::fprintf(stderr, "longshot: no offscreen OpenGL for screenshots: %s\n", error.c_str());
            setLogSink(previous);
            return 1;
        }
        engine.setRenderBackend(&platform->renderer());
        engine.setScreenSize(Vec2(static_cast<float>(platform->renderer().width()), static_cast<float>(platform->renderer().height())));
    }

    HeadlessAudioDevice headlessAudio;
    std::unique_ptr<OpenAlAudioDevice> openal;
    if (!opts.headless) {
        openal = OpenAlAudioDevice::open(error);
        if (!openal) logWarning("no sound device (" + error + "); the game runs silently");
        services().urlOpenerImpl = std::make_unique<SpawnUrlOpener>();
    }
    engine.setAudioDevice(openal ? static_cast<AudioDevice*>(openal.get()) : &headlessAudio);
    ScenarioInputSource scripted(engine, scenario.inputs);
    engine.setInputSource(opts.headless ? static_cast<InputSource*>(&scripted) : platform.get());
    std::vector<ScreenshotRequest> shots = opts.screenshots;
    std::stable_sort(shots.begin(), shots.end(), [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.seconds < b.seconds; });
    size_t nextShot = 0;
    auto afterFrame = [&](double realDt) {
        services().toasts().update(realDt);
        if (platform) platform->present();
        while (nextShot < shots.size() && engine.time().realTime + 1e-9 >= shots[nextShot].seconds) {
            if (platform && platform->renderer().saveScreenshot(shots[nextShot].file))
                std::printf("longshot: screenshot %s at %.2f s\n", shots[nextShot].file.c_str(), engine.time().realTime);
            else
                logError("cannot write screenshot " + shots[nextShot].file);
            ++nextShot;
        }
    };

    int rc = 0;
    double seconds = opts.seconds ? *opts.seconds : scenario.seconds ? *scenario.seconds : (opts.headless ? 10.0 : 0.0);
    try {
        registerContentScenes(engine);
        std::string first = opts.scene ? *opts.scene : scenario.scene;
        if (first.empty()) first = engine.sceneName(0);
        if (engine.sceneIndex(first) < 0) {
            std::fprintf(stderr, "longshot: no scene \"%s\" in the build list\n", first.c_str());
            rc = 2;
        } else {
            engine.loadScene(first);
            if (opts.headless) {
                const double step = scenario.step;
                const int64_t frames = static_cast<int64_t>(seconds / step + 0.5);
                for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
                    engine.frame(step);
                    afterFrame(step);
                }
            } else {
                // The desktop loop: wall clock, 60 frames per second (vsync, or sleeping out the rest).
                using Clock = std::chrono::steady_clock;
                const auto frameTarget = std::chrono::microseconds(16667);
                auto last = Clock::now();
                while (!engine.quitRequested() && (seconds <= 0 || engine.time().realTime < seconds)) {
                    const auto now = Clock::now();
                    const double dt = std::chrono::duration<double>(now - last).count();
                    last = now;
                    engine.setScreenSize(Vec2(static_cast<float>(platform->renderer().width()), static_cast<float>(platform->renderer().height())));
                    engine.frame(dt);
                    afterFrame(dt);
                    const auto spent = Clock::now() - now;
                    if (spent < frameTarget) std::this_thread::sleep_for(frameTarget - spent);
                }
            }
        }
    } catch (const ContentError& e) {
        std::fprintf(stderr, "longshot: content error: %s\n", e.what());
        rc = 3;
    }

    const auto& events = tr.recorded();
    printSummary(engine, events, errors, engine.time().realTime, opts.headless);
    const auto unmet = checkExpectations(scenario.expect, events);
    for (const auto& u : unmet) std::fprintf(stderr, "longshot: scenario: %s\n", u.c_str());
    if (!unmet.empty() && rc == 0) rc = 1;
    if (rc == 0 && !scenario.expect.empty()) std::printf("  scenario: all %zu expectations met\n", scenario.expect.size());

    engine.shutdown();
    tr.setClock(nullptr);
    tr.close();
    setLogSink(previous);
    engine.setRenderBackend(nullptr);
    engine.setInputSource(nullptr);
    return rc;
}

} // namespace ls
