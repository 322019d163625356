#pragma once
// A headless in-game scene for the content templates: the level controller with a lens, the
// sound service, a rifle with scope and look control and a scripted pointer. The template
// instances under test go into the level root; shots go straight ahead along +z from the
// camera, so a test places the part it wants struck on that line.
#include "GameModule.h"
#include "models/Models.h"
#include "play/GameManager.h"
#include "play/LevelDetails.h"
#include "play/PlayComponents.h"
#include "play/SceneFlags.h"
#include "play/SoundManager.h"
#include "shooting/AS_Bullet.h"
#include "shooting/AS_BulletHiter.h"
#include "shooting/ShootingComponents.h"
#include "targets/TargetComponents.h"

#include <headless/HeadlessAudioDevice.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/InputSource.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/Render.h>
#include <ls/Scene.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/Services.h>

#include "support/RunCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace kindstest {

// Height of the shot line: the projectile starts 0.05 above the camera at y 1.6.
constexpr float kShotY = 1.65f;

class ScriptedInput : public ls::InputSource {
public:
    void poll(ls::InputFrame& frame) override {
        if (queue.empty()) return;
        frame.pointer = std::move(queue.front());
        queue.pop_front();
    }
    std::deque<std::vector<ls::PointerEvent>> queue;
};

class KindsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // levelChildren: objects inside the level root (JSON, comma separated); levelFields: extra
    // LevelDetails fields (",\"bulletBlocker\": [...]").
    void build(const std::string& levelChildren, const std::string& levelFields = "");
    void frame() { engine.frame(1.0 / 60.0); }
    void run(double seconds) {
        const double until = engine.time().realTime + seconds - 1e-9;
        while (engine.time().realTime < until) frame();
    }
    // Touch, hold past the scope delay, release, and let the shot resolve; the touch pad is
    // shown again afterwards (there is no action camera to hand the view back).
    void shoot();

    ls::SceneObject* find(const std::string& path) const { return engine.find(path); }
    ls::GameManager& gm() { return *ls::GameManager::instance.get(); }
    std::vector<ls::TraceEvent> hits() const { return ls::trace().ofKind("hit"); }
    // Effect voices started, by clip name (e00..e12).
    std::vector<std::string> effects() const;
    std::string popup() const;

    ls::HeadlessAudioDevice audio;  // outlives the engine
    ls::Engine engine;
    ScriptedInput input;
    testsupport::RunCapture capture;
    std::vector<std::string>& errors = capture.errors;
};

// The level handler's points of the breakable kinds in this scene; all different, so a test
// can tell which one a kind books.
struct KindPoints {
    static constexpr int bottle = 11, watermelon = 12, apple = 13, balloon = 14, plate = 16, pot = 17;
};

} // namespace kindstest
