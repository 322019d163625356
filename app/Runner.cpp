#include "Runner.h"

#include "FramePacer.h"
#include "FrameRateCounter.h"
#include "Options.h"
#include "SampleComponents.h"
#include "Scenario.h"
#include "SdlClipboard.h"

#include <headless/HeadlessAudioDevice.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/RenderTypes.h>
#include <ls/Scheduler.h>
#include <ls/Trace.h>
#include <ls/services/AdNetworks.h>
#include <ls/services/DesktopNotifications.h>
#include <ls/services/HeadlessNotifications.h>
#include <ls/services/HeadlessReachability.h>
#include <ls/services/InstalledApps.h>
#include <ls/services/Services.h>
#include <ls/services/SpawnUrlOpener.h>
#include <ls/services/SystemReachability.h>
#include <ls/services/SystemWallClock.h>
#include <ls/services/VirtualWallClock.h>
#include <sdl/DesktopPlatform.h>
#include <sdl/OpenAlAudioDevice.h>

#include "GameModule.h"
#include "play/SceneFlags.h"
#include "promo/CorvaneXMLReader.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace ls {

namespace {

// An explicit folder is taken unchecked. Otherwise a folder counts if it holds scenes/build.json,
// with the working directory tried ahead of the source tree. The last return is also unchecked, so
// a missing folder shows up later, when content is loaded.
std::string findContentDir(const Options& o) {
    if (!o.contentDir.empty()) return o.contentDir;
    if (std::filesystem::exists("content/scenes/build.json")) return "content";
#ifdef LS_SOURCE_DIR
    const std::string src = std::string(LS_SOURCE_DIR) + "/content";
    if (std::filesystem::exists(src + "/scenes/build.json")) return src;
#endif
    return "content";
}

// Relies on loadScenario having refused fractional numbers and mixed arrays, which is why the
// casts to int lose no fraction here. Values of another kind are skipped.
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
                headless ? "virtual" : "real", engine.activeScene() ? engine.activeScene()->name().c_str() : "");
    std::printf("  objects %zu components, %d tweens running, %zu delayed calls pending\n", engine.allComponents().size(),
                const_cast<Engine&>(engine).tweens().count(), const_cast<Engine&>(engine).scheduler().pending());
    std::string line = "  trace:";
    for (const auto& [k, n] : kinds) line += " " + k + "=" + std::to_string(n);
    std::printf("%s\n", line.c_str());
    std::printf("  %d error line(s) logged\n", errors);
    if (const int unsaved = const_cast<Engine&>(engine).prefs().failedWrites(); unsaved > 0)
        std::printf("  %d preference write(s) could not be saved\n", unsaved);
}

// Everything one run of the program owns. Members are destroyed in reverse order, so the engine
// (first) outlives the platform, the devices and the store it points at.
struct Run {
    Options opts;
    Scenario scenario;
    Engine engine;
    std::unique_ptr<PreferenceStore> prefs;
    std::string dataDir;
    std::unique_ptr<DesktopPlatform> platform;
    HeadlessAudioDevice headlessAudio;
    std::unique_ptr<OpenAlAudioDevice> openal;
    std::unique_ptr<ScenarioInputSource> scripted;
    std::unique_ptr<AdInputFilter> adInput; // the game's input, through the ad screen
    std::vector<ScreenshotRequest> shots;   // by time
    size_t nextShot = 0;
    FramePacer pacer;
    FrameRateCounter counter;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> frameLog{nullptr, &std::fclose};
    FramePacer::Clock::time_point started, frameStart, lastShown;
    bool shownOnce = false;
    double seconds = 0; // how long to run; 0 on the desktop: until the window closes
    int errors = 0;     // error lines logged
    LogSink previousSink;
    bool sinkInstalled = false;

    Run() = default;
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run() {
        if (!sinkInstalled) return;
        setLogSink(previousSink);
        trace().setClock(nullptr); // the trace may be stamped with this run's engine
    }
};

// The engine's screen size follows the window.
void fitScreenToWindow(Run& run) {
    GlRenderer& r = run.platform->renderer();
    run.engine.setScreenSize(Vec2(static_cast<float>(r.width()), static_cast<float>(r.height())));
}

// Preferences: the data folder's store; headless runs without --data-dir use memory only so
// tests and checks never touch a player's progress.
void openPreferences(Run& run) {
    run.dataDir = run.opts.dataDir;
    if (run.dataDir.empty() && !run.opts.headless) run.dataDir = defaultDataDir();
    if (!run.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(run.dataDir, ec);
        run.prefs = openSqlitePreferences(run.dataDir + "/prefs.sqlite");
        run.engine.setDataDir(run.dataDir);
    } else {
        run.prefs = makeMemoryPreferences();
    }
    run.engine.setPreferences(run.prefs.get());
    presetPrefs(*run.prefs, run.scenario.prefs);
}

// The date mark's clock: virtual headless (or from --clock), the system's on the desktop.
void installWallClock(Run& run) {
    const Options& opts = run.opts;
    const TimeZone zone = !opts.zone.empty() ? *TimeZone::find(opts.zone) : opts.headless ? TimeZone::utc() : TimeZone::system();
    if (opts.clockStart || opts.headless) {
        Engine& engine = run.engine;
        services().wallClockImpl = std::make_unique<VirtualWallClock>(opts.clockStart.value_or(VirtualWallClock::kDefaultStartUtcTicks),
                                                                      zone, [&engine] { return engine.time().realTime; });
    } else {
        services().wallClockImpl = std::make_unique<SystemWallClock>(zone);
    }
}

// Pending reminders in a file of their own beside the preferences (docs/dates-and-reminders.md),
// opened once the wall clock is set: the ones that passed meanwhile are dropped against it.
void openNotifications(Run& run) {
    const std::string store = run.dataDir.empty() ? std::string() : run.dataDir + "/notifications.sqlite";
    if (run.opts.headless) services().notificationsImpl = std::make_unique<HeadlessNotifications>(store);
    else
        services().notificationsImpl = std::make_unique<DesktopNotifications>(store, run.engine.contentPath("assets/sprites"),
                                                                              run.dataDir.empty() ? std::string(".") : run.dataDir);
}

// A window for play, or an offscreen one for scripted screenshots of a headless run. Returns
// an exit code when the program cannot go on.
std::optional<int> openPlatform(Run& run) {
    const Options& opts = run.opts;
    auto set = [](const char* v) {
        const char* x = std::getenv(v);
        return x && *x;
    };
    const bool haveDisplay = set("DISPLAY") || set("WAYLAND_DISPLAY");
    if (!opts.headless && !haveDisplay) {
        std::fprintf(stderr,
                     "longshot: there is no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "  Play from a desktop session: scripts/play.sh (or build/app/longshot).\n"
                     "  Without a display the game runs headless, for example:\n"
                     "    build/app/longshot --headless --scenario content/scenarios/sample.json --trace /tmp/trace.jsonl\n"
                     "  (longshot --help lists the headless options; docs/running.md explains them.)\n");
        return 1;
    }
    if (opts.headless && opts.screenshots.empty()) return std::nullopt;
    DesktopOptions d;
    d.fullscreen = opts.fullscreen;
    d.contentRoot = run.engine.contentRoot();
    d.dataFolder = run.dataDir.empty() ? std::string(".") : run.dataDir;
    d.offscreen = opts.headless;
    d.renderer.plainLook = opts.plainLook;
    if (opts.headless && !haveDisplay) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    run.platform = DesktopPlatform::create(d, error);
    if (!run.platform) {
        if (!opts.headless)
            std::fprintf(stderr,
                         "longshot: cannot open a game window: %s\n"
                         "  The game needs a graphical session (X11 or Wayland) with OpenGL 3.3.\n"
                         "  Start it from a desktop terminal, or try it without a display:\n"
                         "    longshot --headless --scenario content/scenarios/sample.json\n"
                         "  (longshot --help lists the headless options.)\n",
                         error.c_str());
        else std::fprintf(stderr, "longshot: no offscreen OpenGL for screenshots: %s\n", error.c_str());
        return 1;
    }
    run.engine.setRenderBackend(&run.platform->renderer());
    fitScreenToWindow(run);
    return std::nullopt;
}

// A profile name means content/ads/<name>.json; anything with a slash or ".json" is a file.
std::string adProfilePath(const Engine& engine, const std::string& name) {
    if (name.find('/') != std::string::npos || name.ends_with(".json")) return name;
    return engine.contentPath("ads/" + name + ".json");
}

// The ad networks' behaviour (the content's profile, then the option's, then the scenario's),
// the engine's random generator and cover, and interactive cards on the desktop. Throws
// ContentError for a bad profile.
void setUpAds(Run& run) {
    AdNetworks& ads = services().ads();
    Engine& engine = run.engine;
    ads.attach(engine);
    ads.screen().setInteractive(!run.opts.headless);
    // A content folder without the profile (a tool's or a test's) runs on the built-in behaviour.
    const std::string profile = engine.contentPath("ads/networks.json");
    if (std::filesystem::exists(profile)) ads.loadProfile(profile);
    else logInfo("no " + profile + ": the ad networks run on their built-in behaviour");
    if (!run.opts.adProfile.empty()) ads.loadProfile(adProfilePath(engine, run.opts.adProfile));
    const Value& layer = run.scenario.ads;
    if (layer.isString()) ads.loadProfile(adProfilePath(engine, layer.asString()));
    else if (layer.isObject()) ads.profile().push(layer, run.scenario.file);
}

// The packages the installed-app test finds: content/promo/installed-apps.json (none when the
// content folder has no such file), or the scenario's list. Throws ContentError for a bad file.
void setUpInstalledApps(Run& run) {
    const std::string file = run.engine.contentPath("promo/installed-apps.json");
    std::vector<std::string> packages;
    if (run.scenario.installedApps) packages = *run.scenario.installedApps;
    else if (std::filesystem::exists(file)) packages = loadInstalledApps(file);
    services().installedApps().setInstalled(std::move(packages));
}

// Shows the frame: in the window, the swap waits for the pacer's deadline (the picture is
// finished first, so the wait ends with only the copy to the screen left); the interval feeds
// the frame-rate counter and the frame log.
void showFrame(Run& run) {
    using Clock = FramePacer::Clock;
    const bool window = run.platform && !run.opts.headless;
    const Clock::time_point ready = Clock::now();
    Clock::time_point finished = ready;
    if (window && run.pacer.sleeps()) {
        run.platform->renderer().finish();
        finished = Clock::now();
        waitUntil(run.pacer.deadline(finished));
    }
    const Clock::time_point waited = Clock::now();
    if (run.platform) run.platform->present();
    const Clock::time_point shown = Clock::now();
    const double interval = run.shownOnce ? std::chrono::duration<double>(shown - run.lastShown).count() : 0;
    if (window) {
        run.pacer.swapped(shown);
        if (run.shownOnce) run.counter.add(interval);
        run.counter.shown = run.platform->frameRateShown();
    }
    if (run.frameLog) {
        auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        std::fprintf(run.frameLog.get(), "%lld %.3f %.3f %.3f %.3f %.3f %.3f\n", static_cast<long long>(run.engine.time().frameCount),
                     ms(shown - run.started), interval * 1000, ms(ready - run.frameStart), ms(finished - ready), ms(waited - finished),
                     ms(shown - waited));
    }
    run.lastShown = shown;
    run.shownOnce = true;
}

// The platform's end-of-frame work: the ad networks deliver what happened in the frame, toasts
// age, due notifications are shown, the frame is shown, due screenshots are written.
void installFrameEnd(Run& run) {
    std::stable_sort(run.shots.begin(), run.shots.end(),
                     [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.seconds < b.seconds; });
    run.engine.frameEndHook = [&run](double realDelta) {
        services().ads().update(realDelta);
        services().toasts().update(realDelta);
        services().notifications().deliverDue();
        showFrame(run);
        const double now = run.engine.time().realTime;
        while (run.nextShot < run.shots.size() && now + 1e-9 >= run.shots[run.nextShot].seconds) {
            const std::string& file = run.shots[run.nextShot].file;
            if (run.platform && run.platform->renderer().saveScreenshot(file))
                std::printf("longshot: screenshot %s at %.2f s\n", file.c_str(), now);
            else logError("cannot write screenshot " + file);
            ++run.nextShot;
        }
    };
}

// Options, scenario, log counting, the engine and everything it runs on. Returns an exit code
// when the program stops before the first frame.
std::optional<int> setUp(Run& run, int argc, char** argv) {
    Options& opts = run.opts;
    std::string error;
    if (!parseOptions(argc, argv, opts, error)) {
        std::fprintf(stderr, "longshot: %s\n\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    if (opts.help) {
        std::printf("%s", usageText().c_str());
        return 0;
    }
    if (!opts.scenario.empty()) {
        if (!loadScenario(opts.scenario, run.scenario, error)) {
            std::fprintf(stderr, "longshot: bad scenario: %s\n", error.c_str());
            return 2;
        }
        opts.headless = true;
    }

    run.previousSink = setLogSink([&run](LogLevel l, const std::string&) {
        if (l == LogLevel::Error) ++run.errors;
    });
    run.sinkInstalled = true;

    registerEngineComponents();
    registerSampleComponents();
    registerGameComponents();

    Engine& engine = run.engine;
    engine.setContentRoot(findContentDir(opts));
    engine.random().reseed(opts.seed ? *opts.seed : run.scenario.seed ? *run.scenario.seed : 1);
    openPreferences(run);

    Trace& tr = trace();
    tr.setRecording(true);
    tr.clearRecorded();
    tr.stampWith(engine);
    if (!opts.trace.empty() && !tr.openFile(opts.trace)) return 2;

    resetServicesHeadless(run.dataDir);
    // Once per run, as soon as it is known (at start-up for a read-only store).
    run.prefs->onCannotSave([](const std::string& why) { services().toasts().show("Progress cannot be saved: " + why + "."); });
    installWallClock(run);
    openNotifications(run);
    deliverServicesAtFrameStart(engine);
    services().reachabilityImpl = std::make_unique<HeadlessReachability>(run.scenario.online);
    if (opts.configUrl) CorvaneXMLReader::linkForThisRun = opts.configUrl;
    else if (run.scenario.configUrl) CorvaneXMLReader::linkForThisRun = run.scenario.configUrl;
    engine.overlayHook = [&run](FrameDrawList& f) {
        services().ads().screen().appendOverlay(f);
        f.toasts = services().toasts().active();
        if (run.counter.shown) run.counter.addLabel(f);
    };
    if (const auto rc = openPlatform(run)) return rc;
    if (run.platform && !opts.headless) {
        run.platform->setFrameRateShown(opts.fps);
        run.pacer.setTargetFps(opts.targetFps);
        run.pacer.setVsync(run.platform->vsync() ? run.platform->refreshRate() : 0);
    }
    if (!opts.frameLog.empty()) {
        run.frameLog.reset(std::fopen(opts.frameLog.c_str(), "w"));
        if (!run.frameLog) {
            std::fprintf(stderr, "longshot: cannot write the frame log %s\n", opts.frameLog.c_str());
            return 2;
        }
        std::fprintf(run.frameLog.get(), "# frame shown_ms interval_ms work_ms finish_ms wait_ms swap_ms\n");
    }
    if (opts.level) {
        // As if the level's button had been pressed on the menu's level selection.
        run.scenario.scene = "InGame";
        ScreenManagerFlags::isMainMenu = true;
        LevelSelectionHandlerFlags::selectedLevel = *opts.level;
    }

    if (!opts.headless) {
        run.openal = OpenAlAudioDevice::open(error);
        if (!run.openal) logWarning("no sound device (" + error + "); the game runs silently");
        services().urlOpenerImpl = std::make_unique<SpawnUrlOpener>();
        services().clipboardImpl = std::make_unique<SdlClipboard>();
        // Downloads and decodes land whenever they are ready; a frame never waits for them.
        services().http().setWaitBeforeDelivery(false);
        services().http().setOnlineCheck(nullptr);
        services().pictures().setWaitBeforeDelivery(false);
        services().reachabilityImpl = std::make_unique<SystemReachability>();
    }
    engine.setAudioDevice(run.openal ? static_cast<AudioDevice*>(run.openal.get()) : &run.headlessAudio);
    run.scripted = std::make_unique<ScenarioInputSource>(engine, run.scenario.inputs);
    // Pointer events over an ad card or a banner go to the ad, not to the game.
    InputSource& input = opts.headless ? static_cast<InputSource&>(*run.scripted) : *run.platform;
    run.adInput = std::make_unique<AdInputFilter>(input, services().ads().screen());
    engine.setInputSource(run.adInput.get());
    run.shots = opts.screenshots;
    installFrameEnd(run);
    run.seconds = opts.seconds ? *opts.seconds : run.scenario.seconds ? *run.scenario.seconds : (opts.headless ? 10.0 : 0.0);
    return std::nullopt;
}

// Virtual time: fixed steps of the scenario's length, as fast as the machine allows.
void runHeadless(Run& run) {
    const double step = run.scenario.step;
    const int64_t frames = static_cast<int64_t>(run.seconds / step + 0.5);
    run.started = FramePacer::Clock::now();
    for (int64_t i = 0; i < frames && !run.engine.quitRequested(); ++i) {
        run.frameStart = FramePacer::Clock::now();
        run.engine.frame(step);
    }
}

// The desktop loop: wall clock; the swaps are paced to the target rate (see FramePacer) at the
// end of each frame, so the next frame starts as soon as the last one is on screen.
void runDesktop(Run& run) {
    using Clock = FramePacer::Clock;
    Engine& engine = run.engine;
    run.started = Clock::now();
    auto last = run.started;
    while (!engine.quitRequested() && (run.seconds <= 0 || engine.time().realTime < run.seconds)) {
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        run.frameStart = now;
        fitScreenToWindow(run);
        engine.frame(dt);
    }
}

// Loads the first scene and runs the loop. Returns the exit code so far.
int play(Run& run) {
    Engine& engine = run.engine;
    try {
        setUpAds(run);
        setUpInstalledApps(run);
        registerContentScenes(engine);
        std::string first = run.opts.scene ? *run.opts.scene : run.scenario.scene;
        if (first.empty()) first = engine.sceneName(0);
        if (engine.sceneIndex(first) < 0) {
            std::fprintf(stderr, "longshot: no scene \"%s\" in the build list\n", first.c_str());
            return 2;
        }
        engine.loadScene(first);
        if (run.opts.headless) runHeadless(run);
        else runDesktop(run);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "longshot: content error: %s\n", e.what());
        return 3;
    }
    return 0;
}

// Prints the summary, checks the scenario's expectations and takes the platform down.
int finish(Run& run, int rc) {
    Engine& engine = run.engine;
    Trace& tr = trace();
    const auto& events = tr.recorded();
    printSummary(engine, events, run.errors, engine.time().realTime, run.opts.headless);
    const auto unmet = checkExpectations(run.scenario.expect, events);
    for (const auto& u : unmet) std::fprintf(stderr, "longshot: scenario: %s\n", u.c_str());
    if (!unmet.empty() && rc == 0) rc = 1;
    if (rc == 0 && !run.scenario.expect.empty()) std::printf("  scenario: all %zu expectations met\n", run.scenario.expect.size());

    engine.shutdown();
    engine.frameEndHook = nullptr;
    engine.frameStartHook = nullptr;
    services().ads().setRandom(nullptr);
    services().ads().setCoverHook(nullptr);
    CorvaneXMLReader::linkForThisRun.reset();
    tr.setClock(nullptr);
    tr.close();
    engine.setRenderBackend(nullptr);
    engine.setInputSource(nullptr);
    return rc;
}

} // namespace

int runLongshot(int argc, char** argv) {
    // A file-size limit (ulimit -f) must fail the write that meets it, which is logged and
    // traced, instead of killing the game before any of that can happen.
    std::signal(SIGXFSZ, SIG_IGN);
    Run run;
    if (const auto rc = setUp(run, argc, argv)) return *rc;
    return finish(run, play(run));
}

} // namespace ls
