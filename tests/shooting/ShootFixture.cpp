#include "ShootFixture.h"

#include <cmath>
#include <cstdio>

namespace shoottest {

namespace {
// Effect clip n lasts kEffectLength + n * kEffectStep seconds, so the trace tells them apart.
constexpr double kEffectLength = 0.1, kEffectStep = 0.01;
} // namespace

void ShootTest::SetUp() {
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
    char name[8];
    for (int i = 0; i <= 12; ++i) {
        std::snprintf(name, sizeof name, "e%02d", i);
        engine.audio().silentClip(name, kEffectLength + kEffectStep * i);
    }
    engine.audio().silentClip("shotclip", 0.5);
    capture.begin(engine);
}

void ShootTest::TearDown() {
    engine.shutdown();
    capture.end();
}

void ShootTest::down(float x, float y) {
    input.queue.push_back({{ls::PointerEvent::Type::Down, {x, y}}});
    frame();
}
void ShootTest::move(float x, float y) {
    input.queue.push_back({{ls::PointerEvent::Type::Move, {x, y}}});
    frame();
}
void ShootTest::up(float x, float y) {
    input.queue.push_back({{ls::PointerEvent::Type::Up, {x, y}}});
    frame();
}
void ShootTest::tap(float x, float y) {
    input.queue.push_back({{ls::PointerEvent::Type::Down, {x, y}}, {ls::PointerEvent::Type::Up, {x, y}}});
    frame();
}
void ShootTest::holdAndRelease(double hold) {
    down();
    run(hold);
    up();
    run(0.5);
}

std::vector<std::string> ShootTest::effects() const {
    std::vector<std::string> out;
    char name[8];
    for (const auto& e : ls::trace().ofKind("sound")) {
        const int i = static_cast<int>(std::lround((e.num("length") - kEffectLength) / kEffectStep));
        if (i < 0 || i > 12) continue;
        std::snprintf(name, sizeof name, "e%02d", i);
        out.push_back(name);
    }
    return out;
}

std::string ShootTest::popup() const {
    ls::SceneObject* t = engine.find("/Canvas/HitPoints/Text");
    return t ? t->getComponent<ls::Text>()->text : "";
}

std::string hitterBox(const std::string& name, const std::string& kind, int point, float z, const std::string& extra,
                      const std::string& hitterExtra) {
    return R"({ "name": ")" + name + R"(", "position": [0, 1.6, )" + std::to_string(z) + R"(])" + extra +
           R"(, "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] },
               { "type": "AS_BulletHiter", "breakbleObj": ")" + kind + R"(", "point": )" + std::to_string(point) + hitterExtra + " } ] }";
}

std::string plainBox(const std::string& name, float z, const std::string& tag) {
    return R"({ "name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [0, 1.6, )" + std::to_string(z) +
           R"(], "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] } ] })";
}

void ShootTest::build(const SceneOptions& o) {
    engine.prefs().setInt("currentGun", o.gun);
    std::string effectsList;
    char name[8];
    for (int i = 0; i <= 12; ++i) {
        std::snprintf(name, sizeof name, "e%02d", i);
        effectsList += std::string(i ? ", " : "") + "\"" + name + "\"";
    }
    const std::string actionCam = o.presetIndex == -2 ? "" : R"(,
      { "name": "ActionRig", "components": [ { "type": "AS_ActionCamera", "PresetIndex": )" + std::to_string(o.presetIndex) +
        R"(, "myPerfectShoot": )" + (o.perfectShoot ? "true" : "false") + R"(, "Cam": "./Cam", "cams": ["/Player"],
          "ActionPresets": ["./P0", "./P1", "./P2", "./P3"] } ],
        "children": [ { "name": "Cam", "components": [ { "type": "Camera", "depth": 5 } ] },
          { "name": "P0", "components": [ { "type": "AP_BulletFollowPreset", "bulletAxis": [-3, 0, 3] } ] },
          { "name": "P1", "components": [ { "type": "AP_FastHit" } ] },
          { "name": "P2", "components": [ { "type": "AP_HitSlowPreset" } ] },
          { "name": "P3", "components": [ { "type": "AP_SlowHitPreset" } ] } ] })";
    const std::string doc = R"({ "objects": [
      { "name": "Player", "position": [0, 1.6, 0], "tag": "Player",
        "components": [ { "type": "Camera", "fieldOfView": 60 }, { "type": "CamRotateNew" } ],
        "children": [
          { "name": "Body", "tag": "Player", "position": [0, 0, -1], "components": [ { "type": "CapsuleCollider" } ] },
          { "name": "Holder", "position": [0.2, -0.2, 0.5], "children": [
            { "name": "Rifle", "active": false, "components": [
                { "type": "Gun", "mainCamera": "/Player", "isLens": true, "scopePosition": [0, -0.05, 0.3], "scopeRotation": [0, 0, 0], "shootClip": "shotclip" },
                { "type": "Animator", "clips": [ { "trigger": "GunReady", "tracks": [] }, { "trigger": "Empty", "tracks": [] } ] } ] },
            { "name": "Bow", "active": false, "components": [
                { "type": "Gun", "mainCamera": "/Player", "isLens": false, "scopePosition": [0, -0.1, 0.3], "scopeRotation": [0, 0, -10],
                  "shootClip": "shotclip", "thread": "./Thread", "arrow": "./ArrowOnString" },
                { "type": "Animator", "clips": [] } ],
              "children": [ { "name": "Thread" }, { "name": "ArrowOnString", "active": false } ] } ] },
          { "name": "LensCam", "components": [ { "type": "Camera", "renderTexture": "lens" } ] },
          { "name": "GunSound", "components": [ { "type": "AudioSource" } ] } ] },
      { "name": "Prefabs", "active": false, "children": [ { "template": "HitEffect" }, { "template": "Arrow" } ] },
      { "name": "GameController", "components": [ { "type": "GameManager", "currentGunNum": )" + std::to_string(o.gun + 1) +
                            R"(, "currentLevelNumber": 1,
          "hitPointsHolder": "/Canvas/HitPoints", "hitPointText": "/Canvas/HitPoints/Text",
          "scoreText": "/Canvas/Score", "bulletCountText": "/Canvas/Bullets", "levelNumberText": "/Canvas/LevelNumber",
          "levelCompletePage": "/Canvas/LevelComplete", "extraBulletPage": "/Canvas/ExtraBullets", "gameoverPage": "/Canvas/GameOver",
          "crossHair": "/Canvas/CrossHair", "helpObj": "/Canvas/Help", "touchPad": "/Canvas/TouchPad",
          "hitParticle": "/Prefabs/HitEffect", "arrowSpawn": "/Prefabs/Arrow" } ] },
      { "name": "SoundManager", "components": [ { "type": "SoundManager", "otherSoundsClips": [ )" + effectsList + R"( ] } ] },
      { "name": "Levels", "components": [ { "type": "LevelsHandler", "levels": ["/Levels/Level_1"], "bottlePoints": 15, "balloonPoints": 7 } ],
        "children": [ { "name": "Level_1", "active": false, "components": [ { "type": "LevelDetails", "bullets": )" +
                            std::to_string(o.bullets) + R"(, "thirdStarPoints": )" + std::to_string(o.third) + o.levelFields +
                            R"( } ], "children": [ )" + o.levelChildren + R"( ] } ] },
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
          { "name": "Icon1", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "LevelComplete", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "ExtraBullets", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "GameOver", "active": false, "components": [ { "type": "RectTransform" } ] } ] },
      { "name": "Gun", "components": [
          { "type": "WeaponHolder", "weapons": ["/Player/Holder/Rifle", "/Player/Holder/Bow"], "lensCamera": "/Player/LensCam",
            "lensVariables": [20, 30], "weaponImages": ["/Canvas/Icon0", "/Canvas/Icon1"], "scaleValue": [1, 0.5],
            "gunAudioSource": "/Player/GunSound" },
          { "type": "GunController", "gunAnimator": "/Player/Holder", "mainCamera": "/Player", "lensCamObj": "/Canvas/LensView" } ] },
      { "name": "Help", "components": [ { "type": "HelpController", "helpText": "/Canvas/Help/Text" } ] })" +
                            actionCam + R"(
    ] })";
    ls::buildScene(engine, ls::parseJson(doc, "shoot-test.json"), "shoot-test.json");
    frame();
    // The entrance shows the touch pad; this scene has none.
    if (ls::SceneObject* pad = find("/Canvas/TouchPad")) pad->setActive(true);
}

} // namespace shoottest
