#include "KindsFixture.h"

namespace kindstest {

void KindsTest::shoot() {
    down();
    run(0.6);
    up();
    run(0.5);
    if (ls::SceneObject* pad = find("/Canvas/TouchPad")) pad->setActive(true);
}

void KindsTest::build(const std::string& levelChildren, const std::string& levelFields) {
    engine.prefs().setInt("currentGun", 0);
    testsupport::InGameScene scene;
    scene.levels[0].bullets = 20;
    scene.levels[0].third = 1000;
    scene.levels[0].fields = levelFields;
    scene.levels[0].children = levelChildren;
    scene.handlerFields = ", \"bottlePoints\": " + std::to_string(KindPoints::bottle) +
                          ", \"waterMelonPoints\": " + std::to_string(KindPoints::watermelon) +
                          ", \"applePoints\": " + std::to_string(KindPoints::apple) +
                          ", \"balloonPoints\": " + std::to_string(KindPoints::balloon) +
                          ", \"platePoints\": " + std::to_string(KindPoints::plate) + ", \"potPoints\": " + std::to_string(KindPoints::pot);
    // A bow: its arrows stay in the targets they strike.
    testsupport::InGameScene::Weapon bow;
    bow.name = "Bow";
    bow.gunFields = R"(, "scopePosition": [0, -0.05, 0.3], "scopeRotation": [0, 0, 0], "thread": "./Thread", "arrow": "./ArrowOnString")";
    bow.children = R"({ "name": "Thread" }, { "name": "ArrowOnString", "active": false })";
    bow.icon = "Icon0";
    scene.weapons = {bow};
    PlayerSceneTest::build(scene, "kinds-test.json");
}

} // namespace kindstest
