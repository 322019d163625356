#include "ShootFixture.h"

#include "GameModule.h"
#include "screens/LevelSelectionHandler.h"

#include <cmath>

namespace shoottest {

void ShootTest::holdAndRelease(double hold) {
    down();
    run(hold);
    up();
    run(0.5);
}

void InGameTest::SetUp() {
    ShootTest::SetUp();
    ls::registerGameComponents();
    ls::registerContentScenes(engine);
}

void InGameTest::TearDown() {
    ls::resetGameStatics();
    ShootTest::TearDown();
}

void InGameTest::open(int level, int gun, int helpIndex) {
    ls::ScreenManagerFlags::isMainMenu = true;
    ls::LevelSelectionHandler::selectedLevel = level;
    engine.prefs().setInt("currentLevel", level);
    engine.prefs().setInt("helpIndex", helpIndex);
    engine.prefs().setInt("currentGun", gun);
    engine.loadScene("InGame");
    frame();
    frame(); // the model shown at start starts itself one frame later
}

void InGameTest::waitForTouchPad() {
    run(3.2);
    ASSERT_TRUE(active("/Canvas/TouchPad"));
}

void InGameTest::aimAndRelease(const ls::Vec3& p, double hold) {
    const ls::CamRotateNew& look = *find("/Main Camera")->getComponent<ls::CamRotateNew>();
    const ls::Vec3 d = p - look.object().position();
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
    const float degPerPx = 0.5f * look.smoothFactor;
    // Both coordinates must move for the look control to take the drag.
    auto px = [degPerPx](float deg) {
        const float v = deg / degPerPx;
        return std::abs(v) < 0.01f ? 0.01f : v;
    };
    const float x = 640 + px(yaw), y = 360 + px(pitch);
    down(640, 360);
    move(x, y);
    run(hold);
    up(x, y);
}

std::string hitterBox(const std::string& name, const std::string& kind, int point, float z, const std::string& extra,
                      const std::string& hitterExtra) {
    return R"({ "name": ")" + name + R"(", "position": [0, 1.6, )" + std::to_string(z) + R"(])" + extra +
           R"(, "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] },
               { "type": "AS_BulletHiter", "breakbleObj": ")" +
           kind + R"(", "point": )" + std::to_string(point) + hitterExtra + " } ] }";
}

// Shares the size and the line of fire of hitterBox, so the two can stand one behind the other.
std::string plainBox(const std::string& name, float z, const std::string& tag) {
    return R"({ "name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [0, 1.6, )" + std::to_string(z) +
           R"(], "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] } ] })";
}

void ShootTest::build(const SceneOptions& o) {
    engine.prefs().setInt("currentGun", o.gun);
    testsupport::InGameScene scene;
    scene.levels[0].bullets = o.bullets;
    scene.levels[0].third = o.third;
    scene.levels[0].fields = o.levelFields;
    scene.levels[0].children = o.levelChildren;
    scene.fixedGun = o.gun + 1;
    scene.handlerFields = R"(, "bottlePoints": 15, "balloonPoints": 7)";
    testsupport::InGameScene::Weapon rifle, bow;
    rifle.name = "Rifle";
    rifle.isLens = true;
    rifle.gunFields = R"(, "scopePosition": [0, -0.05, 0.3], "scopeRotation": [0, 0, 0])";
    rifle.icon = "Icon0";
    bow.name = "Bow";
    bow.gunFields = R"(, "scopePosition": [0, -0.1, 0.3], "scopeRotation": [0, 0, -10], "thread": "./Thread", "arrow": "./ArrowOnString")";
    bow.children = R"({ "name": "Thread" }, { "name": "ArrowOnString", "active": false })";
    bow.icon = "Icon1";
    bow.lensVariable = 30;
    bow.scale = 0.5f;
    bow.animatorClips = "[]";
    scene.weapons = {rifle, bow};
    scene.playerBody = true;
    scene.presetIndex = o.presetIndex;
    scene.perfectShoot = o.perfectShoot;
    PlayerSceneTest::build(scene, "shoot-test.json");
}

} // namespace shoottest
