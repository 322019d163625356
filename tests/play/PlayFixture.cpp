#include "PlayFixture.h"

#include <stdexcept>

namespace playtest {

void addTestClips(ls::Engine& engine) { testsupport::InGameScene::addClips(engine); }

std::string controllerScene(const std::vector<TestLevel>& levels, const std::string& controllerFields) {
    testsupport::InGameScene scene;
    scene.levels = levels;
    scene.environments = 10;
    scene.pointsSound = true;
    // The fixed test level 1 with gun 1 unless the caller names its own.
    if (controllerFields.find("\"currentLevelNumber\"") != std::string::npos) scene.fixedLevel = scene.fixedGun = std::nullopt;
    scene.controllerFields = controllerFields;
    return scene.json();
}

// Throws when no controller exists, so a broken scene fails the test with a clear message instead
// of a null dereference. The reference is good only while the scene that owns the controller
// lives.
ls::GameManager& controller() {
    ls::GameManager* gm = ls::GameManager::instance.get();
    if (!gm) throw std::runtime_error("no GameManager in the scene");
    return *gm;
}

} // namespace playtest
