#pragma once
// A headless engine with the game's level play and sound components, headless services, a
// silent audio device and the trace recording; helpers to build scenes and run virtual time.
#include "GameModule.h"
#include "play/AdMediator.h"
#include "play/GameManager.h"
#include "play/LevelDetails.h"
#include "play/LevelsHandler.h"
#include "play/PlayComponents.h"
#include "play/SceneFlags.h"
#include "play/SoundManager.h"

#include <headless/HeadlessAudioDevice.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/Services.h>

#include "support/InGameScene.h"
#include "support/RunCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace playtest {

// Registers the silent clips the test scenes name (InGameScene::addClips).
void addTestClips(ls::Engine& engine);

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ls::registerEngineComponents();
        ls::registerGameComponents();
        ls::resetServicesHeadless();
        ls::resetGameStatics();
        engine.setAudioDevice(&audio);
        addTestClips(engine);
        capture.begin(engine);
    }
    void TearDown() override {
        capture.end();
        ls::resetGameStatics();
    }

    void build(const std::string& json) { ls::buildScene(engine, ls::parseJson(json, "test.json"), "test.json"); }
    void frame() { engine.frame(1.0 / 60.0); }
    // Runs frames of 1/60 s of real time until `seconds` more have passed.
    void run(double seconds) {
        const double until = engine.time().realTime + seconds - 1e-9;
        while (engine.time().realTime < until) frame();
    }
    ls::SceneObject* find(const std::string& path) const { return engine.find(path); }
    bool active(const std::string& path) const {
        ls::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::vector<ls::TraceEvent> events(const std::string& kind) const { return ls::trace().ofKind(kind); }
    ls::PreferenceStore& prefs() { return engine.prefs(); }

    ls::HeadlessAudioDevice audio; // outlives the engine
    ls::Engine engine;
    testsupport::RunCapture capture;
    std::vector<std::string>& errors = capture.errors;
};

// An ad mediator that registers itself and records every call it gets.
class RecordingMediator : public ls::Component, public ls::AdMediator {
public:
    std::vector<std::string> calls;
    std::vector<double> times; // game time of each call

    void awake() override { ls::ads::registerMediator(*this, *this); }
    void onDestroy() override { ls::ads::unregisterMediator(*this); }

    void RunActions(ls::myPage page, int level) override {
        record("RunActions " + std::to_string(static_cast<int>(page)) + " " + std::to_string(level));
    }
    void ShowRewardedVideo() override { record("ShowRewardedVideo"); }
    void HideBannerAd() override { record("HideBannerAd"); }
    int account() const override { return 1; }
    bool InternetRechability() const override { return true; }
    void OpenMenuScene() override { record("OpenMenuScene"); }
    void CheckMenuAd() override { record("CheckMenuAd"); }
    void ShowRatePopup() override { record("ShowRatePopup"); }
    void ShowSharePopup() override { record("ShowSharePopup"); }
    void ShowMoreGames() override { record("ShowMoreGames"); }
    void setAdtoAdDelay(int seconds) override { record("setAdtoAdDelay " + std::to_string(seconds)); }
    ls::Image* pictureHolder(ls::AdPictureHolder) override { return nullptr; }

private:
    void record(std::string call) {
        calls.push_back(std::move(call));
        times.push_back(engine().time().time);
    }
};

// One level root of a controller test scene.
using TestLevel = testsupport::InGameScene::Level;

// The shared in-game test scene without a player: the controller with its pages, labels and
// points sound, the level handler with ten scenery sets and the given level roots
// (/Levels/Level_n), and the lens.
// `controllerFields` is spliced into the GameManager component ("\"currentLevelNumber\": 3").
std::string controllerScene(const std::vector<TestLevel>& levels, const std::string& controllerFields = "");

ls::GameManager& controller();

} // namespace playtest
