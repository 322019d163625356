#pragma once
// A headless in-game scene for the content templates: the level controller with a lens, the
// sound service, a bow (its arrows stay in targets) with scope and look control and a scripted
// pointer. The template instances under test go into the level root; shots go where the view's
// centre ray points, straight ahead along +z from the camera, so a test places the part it wants
// struck on that line.
#include "play/GameManager.h"
#include "play/LevelDetails.h"
#include "shooting/AS_Bullet.h"
#include "shooting/AS_BulletHiter.h"

#include <ls/Content.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/Render.h>
#include <ls/Scene.h>

#include "support/PlayerSceneTest.h"

#include <string>
#include <vector>

namespace kindstest {

// Height of the shot line: the view's centre ray from the camera at y 1.6, where the shot goes
// (the projectile starts 0.05 above the camera and converges on it).
constexpr float kShotY = 1.6f;

class KindsTest : public testsupport::PlayerSceneTest {
protected:
    // levelChildren: objects inside the level root (JSON, comma separated); levelFields: extra
    // LevelDetails fields (",\"bulletBlocker\": [...]").
    void build(const std::string& levelChildren, const std::string& levelFields = "");
    // Touch, hold past the scope delay, release, and let the shot resolve; the touch pad is
    // shown again afterwards (there is no action camera to hand the view back).
    void shoot();
    std::vector<ls::TraceEvent> hits() const { return ls::trace().ofKind("hit"); }
};

// The level handler's points of the breakable kinds in this scene; all different, so a test
// can tell which one a kind books.
struct KindPoints {
    static constexpr int bottle = 11, watermelon = 12, apple = 13, balloon = 14, plate = 16, pot = 17;
};

} // namespace kindstest
