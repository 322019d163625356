#pragma once
// A headless run of the real game from its first scene: the mediator with its panels, the
// simulated networks updated after every frame as the program does, the configuration values
// the mediator reads, the trace recording. Helpers to run virtual time and read the trace.
#include "ads/AdScript.h"
#include "ads/ReaderView.h"
#include "play/GameEnumsData.h"
#include "play/SceneFlags.h"

#include <headless/HeadlessAudioDevice.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/AdNetworks.h>
#include <ls/services/HeadlessReachability.h>
#include <ls/services/Services.h>

#include "GameModule.h"

#include "support/RunCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace adstest {

using Names = std::vector<std::string>;

// Raw input for the next frames: a back-key press, pointer events.
class QueuedInput : public ls::InputSource {
public:
    std::vector<ls::InputFrame> frames;
    void poll(ls::InputFrame& frame) override {
        if (frames.empty()) return;
        frame = frames.front();
        frames.erase(frames.begin());
    }
    void back() {
        frames.emplace_back();
        frames.back().backKey = true;
    }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ls::registerEngineComponents();
        ls::registerGameComponents();
        ls::resetServicesHeadless();
        ls::resetGameStatics();
        ls::CorvaneXMLReader::mee = &reader;
        engine.setAudioDevice(&audio);
        engine.setContentRoot(std::string(LS_SOURCE_DIR) + "/content");
        if (engine.sceneIndex("Start") < 0) ls::registerContentScenes(engine);
        networks().attach(engine);
        engine.setInputSource(&input);
        capture.begin(engine);
    }
    void TearDown() override {
        engine.shutdown();
        networks().setCoverHook(nullptr);
        networks().setRandom(nullptr);
        ls::CorvaneXMLReader::mee = nullptr;
        capture.end();
        ls::resetGameStatics();
    }

    ls::AdNetworks& networks() { return ls::services().ads(); }
    void setOnline(bool online) { ls::services().reachabilityImpl = std::make_unique<ls::HeadlessReachability>(online); }
    // A behaviour layer over the built-in one (each load fills after 1 s, each ad lasts 5 s).
    void profile(const std::string& json) { networks().profile().push(ls::parseJson(json, "test profile"), "test profile"); }

    // The first scene and its first frame (creation and start of the mediator).
    void startGame() {
        engine.loadScene("Start");
        frame();
    }
    // The first scene built now: the mediator is created, its start runs in the next frame.
    void createGame() { engine.loadSceneNow("Start"); }
    void frame() {
        engine.frame(1.0 / 60.0);
        networks().update(1.0 / 60.0);
    }
    void run(double seconds) {
        const double until = engine.time().realTime + seconds - 1e-9;
        while (engine.time().realTime < until) frame();
    }
    // Runs until the game time reaches t (at most 120 real seconds).
    void runToGameTime(double t) {
        const double limit = engine.time().realTime + 120;
        while (engine.time().time < t - 1e-9 && engine.time().realTime < limit) frame();
    }

    // A real tap at the centre of an active UI element: pointer down and up through the input
    // path in the next frame. False when the element is not on screen.
    bool tap(const std::string& path) {
        ls::SceneObject* o = engine.find(path);
        ls::RectTransform* rt = o ? o->getComponent<ls::RectTransform>() : nullptr;
        if (!rt || !o->activeInHierarchy()) return false;
        const ls::Vec4 r = rt->canvasRect();
        const float scale = engine.ui().scale();
        const ls::Vec2 c((r.x + r.z * 0.5f) * scale, (r.y + r.w * 0.5f) * scale);
        input.frames.emplace_back();
        input.frames.back().pointer = {{ls::PointerEvent::Type::Down, c}, {ls::PointerEvent::Type::Up, c}};
        const size_t clicks = events("click").size();
        frame();
        return events("click").size() > clicks;
    }

    ls::AdScript& ads() {
        ls::AdScript* a = ls::AdScript::instance.get();
        if (!a) throw std::runtime_error("no AdScript");
        return *a;
    }
    std::string scene() const { return engine.activeScene() ? engine.activeScene()->name() : ""; }
    bool active(const std::string& path) const {
        ls::SceneObject* o = engine.find(path);
        return o && o->activeInHierarchy();
    }
    std::vector<ls::TraceEvent> events(const std::string& kind) const { return ls::trace().ofKind(kind); }
    Names toasts() const {
        Names out;
        for (const auto& e : events("toast")) out.push_back(e.str("text"));
        return out;
    }
    // "start My_Menu1", "complete My_LevelComplete3", ...
    Names analytics() const {
        Names out;
        for (const auto& e : events("analytics")) out.push_back(e.str("status") + " " + e.str("part1"));
        return out;
    }
    // Calls made on a network ("load", "show", ...), optionally of one format.
    Names calls(const std::string& network, const std::string& format = "") const {
        Names out;
        for (const auto& e : events("ad"))
            if (e.has("call") && e.str("network") == network && (format.empty() || e.str("format") == format))
                out.push_back(e.str("call"));
        return out;
    }
    // Game times at which a panel opened.
    std::vector<double> opened(const std::string& name) const {
        std::vector<double> out;
        for (const auto& e : events("page"))
            if (e.str("name") == name) out.push_back(e.time);
        return out;
    }
    ls::PreferenceStore& prefs() { return engine.prefs(); }

    ls::CorvaneXMLReader reader;   // the configuration values the mediator reads
    QueuedInput input;
    ls::HeadlessAudioDevice audio;  // outlives the engine
    ls::Engine engine;
    testsupport::RunCapture capture;
};

} // namespace adstest
