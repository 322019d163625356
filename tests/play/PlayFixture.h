#pragma once
// A headless engine with the game's level play and sound components, headless services, a
// silent audio device and the trace recording; helpers to build scenes and run virtual time.
#include "GameModule.h"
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

#include "support/RunCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace playtest {

// Registers silent clips the test scenes name: points p01..p26 (0.3 s), effects e00..e12
// (0.1 s), background bg0 and bg1 (5 s).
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

    ls::HeadlessAudioDevice audio;  // outlives the engine
    ls::Engine engine;
    testsupport::RunCapture capture;
    std::vector<std::string>& errors = capture.errors;
};

// One level root of a controller test scene.
struct LevelSpec {
    int bullets = 5;
    int first = 10, second = 20, third = 30;
    int fP = 0, sP = 0, tP = 0;
    int environment = 0;
};

// A small in-game scene: the controller with its pages and labels, the level handler with ten
// scenery sets and the given level roots (/Levels/Level_n), a sound service and a lens.
// `controllerFields` is spliced into the GameManager component ("\"currentLevelNumber\": 3").
std::string controllerScene(const std::vector<LevelSpec>& levels, const std::string& controllerFields = "");

ls::GameManager& controller();

} // namespace playtest
