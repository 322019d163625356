#pragma once
// A headless in-game scene with the level controller, a sound service, the gun rig (holder,
// two weapons, scope control, look control), the action camera with its four presets and a
// scripted pointer; shootable test objects are added per test.
#include "GameModule.h"
#include "models/Models.h"
#include "play/GameManager.h"
#include "play/LevelDetails.h"
#include "play/PlayComponents.h"
#include "play/SceneFlags.h"
#include "play/SoundManager.h"
#include "shooting/AP_BulletFollowPreset.h"
#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_Bullet.h"
#include "shooting/AS_BulletHiter.h"
#include "shooting/CamRotateNew.h"
#include "shooting/GunController.h"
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
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/Services.h>

#include "support/RunCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace shoottest {

// Pointer events queued per frame.
class ScriptedInput : public ls::InputSource {
public:
    void poll(ls::InputFrame& frame) override {
        if (queue.empty()) return;
        frame.pointer = std::move(queue.front());
        queue.pop_front();
    }
    std::deque<std::vector<ls::PointerEvent>> queue;
};

struct SceneOptions {
    int gun = 0;              // "currentGun"
    int presetIndex = 0;      // the action camera's PresetIndex; -2: no action camera
    bool perfectShoot = true;
    int bullets = 5;
    int third = 1000;
    std::string levelChildren{};  // objects inside the level root (JSON, comma separated)
    std::string levelFields{};    // extra LevelDetails fields (",\"drone\": ...")
};

class ShootTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void build(const SceneOptions& o);
    void frame() { engine.frame(1.0 / 60.0); }
    // Frames of 1/60 s of real time until `seconds` more have passed.
    void run(double seconds) {
        const double until = engine.time().realTime + seconds - 1e-9;
        while (engine.time().realTime < until) frame();
    }
    void down(float x = 640, float y = 360);
    void move(float x, float y);
    void up(float x = 640, float y = 360);
    // A frame in which the pointer goes down and up.
    void tap(float x = 640, float y = 360);
    // Touch, hold, release, and let the shot resolve.
    void holdAndRelease(double hold);

    ls::SceneObject* find(const std::string& path) const { return engine.find(path); }
    bool active(const std::string& path) const {
        ls::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::vector<ls::TraceEvent> events(const std::string& kind) const { return ls::trace().ofKind(kind); }
    ls::GameManager& gm() { return *ls::GameManager::instance.get(); }
    ls::GunController& gc() { return *ls::GunController::_instance.get(); }
    ls::AS_ActionCamera& actionCam() { return *ls::AS_ActionCamera::instance.get(); }
    float fov() { return find("/Player")->getComponent<ls::Camera>()->fieldOfView; }
    // Effect voices started (the sound service plays clips named e00..e12).
    std::vector<std::string> effects() const;
    std::string popup() const;

    ls::HeadlessAudioDevice audio;  // outlives the engine
    ls::Engine engine;
    ScriptedInput input;
    testsupport::RunCapture capture;
    std::vector<std::string>& errors = capture.errors;
};

// A shootable box: hitter kind and point, at z, with optional extra JSON (tag, children...).
std::string hitterBox(const std::string& name, const std::string& kind, int point, float z, const std::string& extra = "",
                      const std::string& hitterExtra = "");
// A plain collider without a hitter.
std::string plainBox(const std::string& name, float z, const std::string& tag = "Untagged");

} // namespace shoottest
