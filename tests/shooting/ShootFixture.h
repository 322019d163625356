#pragma once
// A headless in-game scene with the level controller, a sound service, the gun rig (holder,
// two weapons, scope control, look control), the action camera with its four presets and a
// scripted pointer; shootable test objects are added per test.
#include "play/GameManager.h"
#include "play/LevelDetails.h"
#include "play/SceneFlags.h"
#include "shooting/AP_BulletFollowPreset.h"
#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_Bullet.h"
#include "shooting/AS_BulletHiter.h"
#include "shooting/CamRotateNew.h"
#include "shooting/GunController.h"

#include <ls/Content.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/Render.h>

#include "support/PlayerSceneTest.h"

#include <string>
#include <vector>

namespace shoottest {

struct SceneOptions {
    int gun = 0;         // "currentGun"
    int presetIndex = 0; // the action camera's PresetIndex; -2: no action camera
    bool perfectShoot = true;
    int bullets = 5;
    int third = 1000;
    std::string levelChildren{}; // objects inside the level root (JSON, comma separated)
    std::string levelFields{};   // extra LevelDetails fields (",\"drone\": ...")
};

class ShootTest : public testsupport::PlayerSceneTest {
protected:
    void build(const SceneOptions& o);
    // Touch, hold, release, and let the shot resolve.
    void holdAndRelease(double hold);

    ls::GunController& gc() { return *ls::GunController::_instance.get(); }
    ls::AS_ActionCamera& actionCam() { return *ls::AS_ActionCamera::instance.get(); }
    float fov() { return find("/Player")->getComponent<ls::Camera>()->fieldOfView; }
};

// The real in-game scene of content/, opened as from the level selection.
class InGameTest : public ShootTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Level `level` with gun `gun`; helpIndex 1 keeps the first-play hint away. One frame runs.
    void open(int level, int gun, int helpIndex = 1);
    // Runs the entrance until the touch pad is up and the view stands still.
    void waitForTouchPad();
    // Presses the touch pad, drags by the look control's rule until the view's centre ray
    // points at p, holds for `hold` seconds and releases (the gun fires on the next frame).
    void aimAndRelease(const ls::Vec3& p, double hold = 1.0);
    ls::Camera& playerCamera() { return *find("/Main Camera")->getComponent<ls::Camera>(); }
};

// A shootable box: hitter kind and point, at z, with optional extra JSON (tag, children...).
std::string hitterBox(const std::string& name, const std::string& kind, int point, float z, const std::string& extra = "",
                      const std::string& hitterExtra = "");
// A plain collider without a hitter.
std::string plainBox(const std::string& name, float z, const std::string& tag = "Untagged");

} // namespace shoottest
