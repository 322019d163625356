#include "KindsFixture.h"

#include <cmath>
#include <cstdio>

namespace kindstest {

namespace {
// Effect clip n lasts kEffectLength + n * kEffectStep seconds, so the trace tells them apart.
constexpr double kEffectLength = 0.1, kEffectStep = 0.01;

std::string effectName(int i) {
    char name[8];
    std::snprintf(name, sizeof name, "e%02d", i);
    return name;
}
} // namespace

void KindsTest::SetUp() {
    ls::registerEngineComponents();
    ls::registerPlayComponents();
    ls::registerSoundComponents();
    ls::registerTargetComponents();
    ls::registerShootingComponents();
    ls::registerModels();
    ls::resetServicesHeadless();
    ls::resetGameStatics();
    engine.setAudioDevice(&audio);
    engine.setInputSource(&input);
    engine.setContentRoot(std::string(LS_SOURCE_DIR) + "/content");
    for (int i = 0; i <= 12; ++i) engine.audio().silentClip(effectName(i), kEffectLength + kEffectStep * i);
    engine.audio().silentClip("shotclip", 0.5);
    capture.begin(engine);
}

void KindsTest::TearDown() {
    engine.shutdown();
    capture.end();
}

void KindsTest::shoot() {
    input.queue.push_back({{ls::PointerEvent::Type::Down, {640, 360}}});
    frame();
    run(0.6);
    input.queue.push_back({{ls::PointerEvent::Type::Up, {640, 360}}});
    frame();
    run(0.5);
    if (ls::SceneObject* pad = find("/Canvas/TouchPad")) pad->setActive(true);
}

std::vector<std::string> KindsTest::effects() const {
    std::vector<std::string> out;
    for (const auto& e : ls::trace().ofKind("sound")) {
        const int i = static_cast<int>(std::lround((e.num("length") - kEffectLength) / kEffectStep));
        if (i >= 0 && i <= 12) out.push_back(effectName(i));
    }
    return out;
}

std::string KindsTest::popup() const {
    ls::SceneObject* t = engine.find("/Canvas/HitPoints/Text");
    return t ? t->getComponent<ls::Text>()->text : "";
}

void KindsTest::build(const std::string& levelChildren, const std::string& levelFields) {
    engine.prefs().setInt("currentGun", 0);
    std::string effectsList;
    for (int i = 0; i <= 12; ++i) effectsList += std::string(i ? ", " : "") + "\"" + effectName(i) + "\"";
    const std::string points = R"("bottlePoints": )" + std::to_string(KindPoints::bottle) + R"(, "waterMelonPoints": )" +
                               std::to_string(KindPoints::watermelon) + R"(, "applePoints": )" + std::to_string(KindPoints::apple) +
                               R"(, "balloonPoints": )" + std::to_string(KindPoints::balloon) + R"(, "platePoints": )" +
                               std::to_string(KindPoints::plate) + R"(, "potPoints": )" + std::to_string(KindPoints::pot);
    const std::string doc = R"({ "objects": [
      { "name": "Player", "position": [0, 1.6, 0], "tag": "Player",
        "components": [ { "type": "Camera", "fieldOfView": 60 }, { "type": "CamRotateNew" } ],
        "children": [
          { "name": "Holder", "position": [0.2, -0.2, 0.5], "children": [
            { "name": "Rifle", "active": false, "components": [
                { "type": "Gun", "mainCamera": "/Player", "isLens": false, "scopePosition": [0, -0.05, 0.3], "scopeRotation": [0, 0, 0], "shootClip": "shotclip" },
                { "type": "Animator", "clips": [ { "trigger": "GunReady", "tracks": [] }, { "trigger": "Empty", "tracks": [] } ] } ] } ] },
          { "name": "LensCam", "components": [ { "type": "Camera", "renderTexture": "lens" } ] },
          { "name": "GunSound", "components": [ { "type": "AudioSource" } ] } ] },
      { "name": "Env0", "active": false, "components": [ { "type": "Environment" } ] },
      { "name": "Lens", "components": [ { "type": "MeshRenderer", "mesh": "Quad", "color": [1, 1, 1, 0.3], "transparent": true } ] },
      { "name": "Prefabs", "active": false, "children": [ { "template": "HitEffect" }, { "template": "Arrow" } ] },
      { "name": "GameController", "components": [ { "type": "GameManager", "currentGunNum": 1, "currentLevelNumber": 1,
          "hitPointsHolder": "/Canvas/HitPoints", "hitPointText": "/Canvas/HitPoints/Text",
          "scoreText": "/Canvas/Score", "bulletCountText": "/Canvas/Bullets", "levelNumberText": "/Canvas/LevelNumber",
          "levelCompletePage": "/Canvas/LevelComplete", "extraBulletPage": "/Canvas/ExtraBullets", "gameoverPage": "/Canvas/GameOver",
          "crossHair": "/Canvas/CrossHair", "helpObj": "/Canvas/Help", "touchPad": "/Canvas/TouchPad", "cameraLensMat": "/Lens",
          "hitParticle": "/Prefabs/HitEffect", "arrowSpawn": "/Prefabs/Arrow" } ] },
      { "name": "SoundManager", "components": [ { "type": "SoundManager", "otherSoundsClips": [ )" + effectsList + R"( ] } ] },
      { "name": "Levels", "components": [ { "type": "LevelsHandler", "levels": ["/Levels/Level_1"], "environments": ["/Env0"], )" + points + R"( } ],
        "children": [ { "name": "Level_1", "active": false, "components": [ { "type": "LevelDetails", "bullets": 20, "thirdStarPoints": 1000)" +
                            levelFields + R"( } ], "children": [ )" + levelChildren + R"( ] } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
          { "name": "TouchPad", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "Image", "color": [0, 0, 0, 0] },
              { "type": "PointerTrigger", "onPointerDown": [ { "target": "/Gun", "component": "GunController", "op": "ScopeAnim" } ] } ] },
          { "name": "Score", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
          { "name": "Bullets", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
          { "name": "LevelNumber", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
          { "name": "HitPoints", "active": false, "components": [ { "type": "RectTransform" } ],
            "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
          { "name": "CrossHair", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "Help", "components": [ { "type": "RectTransform" } ], "children": [
              { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
          { "name": "LensView", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "Icon0", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "LevelComplete", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "ExtraBullets", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "GameOver", "active": false, "components": [ { "type": "RectTransform" } ] } ] },
      { "name": "Gun", "components": [
          { "type": "WeaponHolder", "weapons": ["/Player/Holder/Rifle"], "lensCamera": "/Player/LensCam",
            "lensVariables": [20], "weaponImages": ["/Canvas/Icon0"], "scaleValue": [1], "gunAudioSource": "/Player/GunSound" },
          { "type": "GunController", "gunAnimator": "/Player/Holder", "mainCamera": "/Player", "lensCamObj": "/Canvas/LensView" } ] },
      { "name": "Help", "components": [ { "type": "HelpController", "helpText": "/Canvas/Help/Text" } ] }
    ] })";
    ls::buildScene(engine, ls::parseJson(doc, "kinds-test.json"), "kinds-test.json");
    frame();
    if (ls::SceneObject* pad = find("/Canvas/TouchPad")) pad->setActive(true);
}

} // namespace kindstest
