#pragma once
// A headless run of the real game from its first scene (on the screens' fixture): the mediator
// with its panels, the simulated networks updated at the end of every frame as the program
// does, the configuration values the mediator reads, scripted raw input.
#include "ads/AdScript.h"
#include "play/GameEnumsData.h"
#include "play/SceneFlags.h"
#include "promo/CorvaneXMLReader.h"

#include "screens/ScreensFixture.h"

#include <ls/services/AdNetworks.h>
#include <ls/services/HeadlessReachability.h>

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

class AdsTest : public screenstest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        networks().attach(engine);
        // As the program does: downloads are delivered at the start of every frame, the networks'
        // events at its end.
        engine.frameEndHook = [](double realDelta) { ls::services().ads().update(realDelta); };
        ls::deliverServicesAtFrameStart(engine);
        engine.setInputSource(&input);
    }
    void TearDown() override {
        ScreensTest::TearDown();
        engine.frameEndHook = nullptr;
        engine.frameStartHook = nullptr;
        networks().setCoverHook(nullptr);
        networks().setRandom(nullptr);
        config = {};
    }

    ls::AdNetworks& networks() { return ls::services().ads(); }
    void setOnline(bool online) { ls::services().reachabilityImpl = std::make_unique<ls::HeadlessReachability>(online); }
    // A behaviour layer over the built-in one (each load fills after 1 s, each ad lasts 5 s).
    void profile(const std::string& json) { networks().profile().push(ls::parseJson(json, "test profile"), "test profile"); }

    // The first scene and its first frame (creation and start of the mediator), with `config`
    // as the configuration.
    void startGame() {
        createGame();
        frame();
    }
    // The first scene built now, with `config` as the configuration: the mediator is created,
    // its start runs in the next frame.
    void createGame() {
        engine.loadSceneNow("Start");
        installConfiguration();
    }
    // The configuration reader of the scene (one is made when the scene has none) holds `config`
    // and has stopped its download: no document, no hand-over of its own.
    void installConfiguration() {
        ls::CorvaneXMLReader* r = ls::CorvaneXMLReader::mee.get();
        if (!r) r = &engine.createObject("Configuration")->addComponent<ls::CorvaneXMLReader>();
        r->stopAllRoutines();
        static_cast<ls::CorvaneXMLValues&>(*r) = config;
    }
    ls::CorvaneXMLReader& reader() { return *ls::CorvaneXMLReader::mee.get(); }
    // Runs until the game time reaches t (at most 120 real seconds).
    void runToGameTime(double t) {
        const double limit = engine.time().realTime + 120;
        while (engine.time().time < t - 1e-9 && engine.time().realTime < limit) frame();
    }
    // A real tap at the centre of an active UI element: pointer down and up through the input
    // path in the next frame. False when it clicked no button.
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
            if (e.has("call") && e.str("network") == network && (format.empty() || e.str("format") == format)) out.push_back(e.str("call"));
        return out;
    }
    // Game times at which a panel opened.
    std::vector<double> opened(const std::string& name) const {
        std::vector<double> out;
        for (const auto& e : events("page"))
            if (e.str("name") == name) out.push_back(e.time);
        return out;
    }

    ls::CorvaneXMLValues config; // the configuration the next game starts with
    QueuedInput input;
};

} // namespace adstest
