#pragma once
// The small in-game scene the level-play, shooting and target-kind tests build: the level
// controller with its HUD labels and pages, the level handler with its level roots and scenery
// sets, the scope's lens camera, and on request the player with the gun rig, the sound service, the hint
// and the action camera. Fill the options, then build(engine) (or json() for the document).
#include <ls/Content.h>
#include <ls/Engine.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct InGameScene {
    // One level root, /Levels/Level_<n>.
    struct Level {
        int bullets = 5;
        int first = 10, second = 20, third = 30; // star thresholds
        int fP = 0, sP = 0, tP = 0;              // the test thresholds
        int environment = 0;
        std::string fields;   // more LevelDetails fields (", \"bulletBlocker\": [...]")
        std::string children; // objects inside the root (JSON, comma separated)
    };
    // A weapon under /Player/Holder.
    struct Weapon {
        std::string name;
        bool isLens = false;
        std::string gunFields; // the Gun component's own fields (scope pose, thread, ...)
        std::string children;  // the weapon's child objects
        std::string icon;      // its HUD icon under /Canvas
        int lensVariable = 20;
        float scale = 1;
        std::string animatorClips = R"([ { "trigger": "GunReady", "tracks": [] }, { "trigger": "Empty", "tracks": [] } ])";
    };

    std::vector<Level> levels{Level{}};
    int environments = 1;              // scenery sets /Environments/Env0..
    std::optional<int> fixedLevel = 1; // the controller's currentLevelNumber (-1: the selected level); none: not set
    std::optional<int> fixedGun = 1;   // its currentGunNum; none: not set
    std::string controllerFields;      // more GameManager fields
    std::string handlerFields;         // more LevelsHandler fields (", \"bottlePoints\": 15")
    bool pointsSound = false;          // the points clips p01..p26 and their source
    // The player: camera, gun rig, sound service with effects e00..e12, hint; none when empty.
    std::vector<Weapon> weapons;
    bool playerBody = false; // a capsule tagged Player behind the camera
    int presetIndex = -2;    // the action camera's PresetIndex; -2: no action camera
    bool perfectShoot = true;

    std::string json() const {
        const bool player = !weapons.empty();
        std::string out = R"({ "objects": [)";
        // The scope lens: the player's lens camera, or a lens camera of its own.
        if (player) out += playerJson() + ",";
        else
            out += R"(
      { "name": "Lens", "components": [ { "type": "Camera", "renderTexture": "lens" } ] },)";
        out += controllerJson() + "," + environmentsJson() + "," + levelsJson() + "," + canvasJson();
        if (player) out += "," + gunJson();
        if (presetIndex != -2) out += "," + actionCameraJson();
        return out + "\n    ] }";
    }

    void build(ls::Engine& engine, const std::string& file = "in-game-test.json") const {
        ls::buildScene(engine, ls::parseJson(json(), file), file);
    }

    // The clips this scene names, silent: points p01..p26 (0.3 s), effects e00..e12 (0.1 s), the
    // shot "shotclip" (0.5 s) and music bg0, bg1 (5 s).
    static void addClips(ls::Engine& engine) {
        for (int i = 1; i <= 26; ++i) engine.audio().silentClip(numbered("p", i), 0.3);
        for (int i = 0; i <= 12; ++i) engine.audio().silentClip(numbered("e", i), 0.1);
        engine.audio().silentClip("shotclip", 0.5);
        engine.audio().silentClip("bg0", 5);
        engine.audio().silentClip("bg1", 5);
    }

    static std::string numbered(const char* prefix, int i) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%02d", prefix, i);
        return name;
    }

private:
    static std::string list(int from, int to, const char* prefix) {
        std::string s;
        for (int i = from; i <= to; ++i) s += std::string(i > from ? ", " : "") + "\"" + numbered(prefix, i) + "\"";
        return s;
    }
    static std::string envColor(int i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", 20 * i + 10, 200 - 15 * i, 5 * i + 40);
        return buf;
    }
    static std::string page(const std::string& name) {
        return R"({ "name": ")" + name + R"(", "active": false, "components": [ { "type": "RectTransform" } ] })";
    }

    std::string playerJson() const {
        std::string rig;
        for (size_t i = 0; i < weapons.size(); ++i) {
            const Weapon& w = weapons[i];
            rig += std::string(i ? ",\n" : "") + R"(            { "name": ")" + w.name + R"(", "active": false, "components": [
                { "type": "Gun", "mainCamera": "/Player", "isLens": )" +
                   (w.isLens ? "true" : "false") + R"(, "shootClip": "shotclip")" + w.gunFields + R"( },
                { "type": "Animator", "clips": )" +
                   w.animatorClips + R"( } ],
              "children": [ )" +
                   w.children + " ] }";
        }
        return R"(
      { "name": "Player", "position": [0, 1.6, 0], "tag": "Player",
        "components": [ { "type": "Camera", "fieldOfView": 60 }, { "type": "CamRotateNew" } ],
        "children": [ )" +
               std::string(
                   playerBody
                       ? R"({ "name": "Body", "tag": "Player", "position": [0, 0, -1], "components": [ { "type": "CapsuleCollider" } ] },)"
                       : "") +
               R"(
          { "name": "Holder", "position": [0.2, -0.2, 0.5], "children": [
)" + rig + R"( ] },
          { "name": "LensCam", "components": [ { "type": "Camera", "renderTexture": "lens" } ] },
          { "name": "GunSound", "components": [ { "type": "AudioSource" } ] } ] },
      { "name": "Prefabs", "active": false, "children": [ { "template": "HitEffect" }, { "template": "Arrow" } ] },
      { "name": "SoundManager", "components": [ { "type": "SoundManager", "otherSoundsClips": [ )" +
               list(0, 12, "e") + R"( ] } ] },
      { "name": "Help", "components": [ { "type": "HelpController", "helpText": "/Canvas/Help/Text" } ] })";
    }

    std::string controllerJson() const {
        std::string fields = weapons.empty() ? R"("cameraLensMat": "/Lens")" : R"("cameraLensMat": "/Player/LensCam")";
        if (fixedGun) fields += R"(, "currentGunNum": )" + std::to_string(*fixedGun);
        if (fixedLevel) fields += R"(, "currentLevelNumber": )" + std::to_string(*fixedLevel);
        if (pointsSound) fields += R"(, "pointsClips": [)" + list(1, 26, "p") + R"(], "pointsSrc": "./PointsSound")";
        if (!weapons.empty()) fields += R"(, "hitParticle": "/Prefabs/HitEffect", "arrowSpawn": "/Prefabs/Arrow")";
        return R"(
      { "name": "GameController", "components": [ { "type": "GameManager",
          "hitPointsHolder": "/Canvas/HitPoints", "hitPointText": "/Canvas/HitPoints/Text",
          "scoreText": "/Canvas/Score", "bulletCountText": "/Canvas/Bullets", "levelNumberText": "/Canvas/LevelNumber",
          "levelCompletePage": "/Canvas/LevelComplete", "levelFailPage": "/Canvas/LevelFail", "pausePage": "/Canvas/Pause",
          "extraBulletPage": "/Canvas/ExtraBullets", "gameoverPage": "/Canvas/GameOver", "freeGunpopup": "/Canvas/FreeGun",
          "crossHair": "/Canvas/CrossHair", "helpObj": "/Canvas/Help", "touchPad": "/Canvas/TouchPad", )" +
               fields + (controllerFields.empty() ? "" : ", " + controllerFields) + R"( } ],
        "children": [ )" +
               std::string(pointsSound ? R"({ "name": "PointsSound", "components": [ { "type": "AudioSource" } ] })" : "") + " ] }";
    }

    std::string environmentsJson() const {
        std::string envs;
        for (int i = 0; i < environments; ++i)
            envs += std::string(i ? ",\n" : "") + R"(        { "name": "Env)" + std::to_string(i) +
                    R"(", "active": false, "components": [ { "type": "Environment",
            "myFogColor": ")" +
                    envColor(i) + R"(", "myFogDensity": )" + std::to_string(0.01 * (i + 1)) + R"(,
            "mySkyBox": { "top": ")" +
                    envColor(9 - i) + R"(", "horizon": ")" + envColor(i) + R"(", "bottom": "#000000" },
            "myCamLensColor": [)" +
                    std::to_string(0.1 * i) + R"(, 0.5, 0.5, 1] } ] })";
        return R"(
      { "name": "Environments", "children": [
)" + envs + " ] }";
    }

    std::string levelsJson() const {
        std::string roots, rootPaths, envPaths;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            const std::string n = std::to_string(i + 1);
            roots += std::string(i ? ",\n" : "") + R"(        { "name": "Level_)" + n +
                     R"(", "active": false, "components": [ { "type": "LevelDetails",
            "bullets": )" +
                     std::to_string(l.bullets) + R"(, "firstStarPoints": )" + std::to_string(l.first) + R"(, "secondStarPoints": )" +
                     std::to_string(l.second) + R"(, "thirdStarPoints": )" + std::to_string(l.third) + R"(, "fP": )" +
                     std::to_string(l.fP) + R"(, "sP": )" + std::to_string(l.sP) + R"(, "tP": )" + std::to_string(l.tP) +
                     R"(, "environment": )" + std::to_string(l.environment) + l.fields + R"( } ],
          "children": [ )" +
                     l.children + " ] }";
            rootPaths += std::string(i ? ", " : "") + "\"/Levels/Level_" + n + "\"";
        }
        for (int i = 0; i < environments; ++i) envPaths += std::string(i ? ", " : "") + "\"/Environments/Env" + std::to_string(i) + "\"";
        return R"(
      { "name": "Levels", "components": [ { "type": "LevelsHandler", "levels": [ )" +
               rootPaths + R"( ], "environments": [ )" + envPaths + " ]" + handlerFields + R"( } ],
        "children": [
)" + roots + " ] }";
    }

    std::string canvasJson() const {
        const bool player = !weapons.empty();
        std::string extra;
        if (player) {
            extra += ",\n          " + page("LensView");
            for (const Weapon& w : weapons) extra += ",\n          " + page(w.icon);
        }
        const std::string pad = player ? R"({ "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "Image", "color": [0, 0, 0, 0] },
              { "type": "PointerTrigger", "onPointerDown": [ { "target": "/Gun", "component": "GunController", "op": "ScopeAnim" } ] })"
                                       : R"({ "type": "RectTransform" }, { "type": "PointerTrigger" })";
        return R"(
      { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
          { "name": "TouchPad", "components": [ )" +
               pad + R"( ] },
          { "name": "Score", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
          { "name": "Bullets", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
          { "name": "LevelNumber", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
          { "name": "HitPoints", "active": false, "components": [ { "type": "RectTransform" } ],
            "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
          )" + page("CrossHair") +
               R"(,
          { "name": "Help", "components": [ { "type": "RectTransform" } ], "children": [
              { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
          )" + page("LevelComplete") +
               ",\n          " + page("LevelFail") + ",\n          " + page("Pause") + ",\n          " + page("ExtraBullets") +
               ",\n          " + page("GameOver") + ",\n          " + page("FreeGun") + extra + " ] }";
    }

    std::string gunJson() const {
        std::string paths, lens, icons, scales;
        for (size_t i = 0; i < weapons.size(); ++i) {
            const Weapon& w = weapons[i];
            const std::string sep = i ? ", " : "";
            paths += sep + "\"/Player/Holder/" + w.name + "\"";
            lens += sep + std::to_string(w.lensVariable);
            icons += sep + "\"/Canvas/" + w.icon + "\"";
            scales += sep + std::to_string(w.scale);
        }
        return R"(
      { "name": "Gun", "components": [
          { "type": "WeaponHolder", "weapons": [)" +
               paths + R"(], "lensCamera": "/Player/LensCam", "lensVariables": [)" + lens + R"(], "weaponImages": [)" + icons +
               R"(], "scaleValue": [)" + scales + R"(], "gunAudioSource": "/Player/GunSound" },
          { "type": "GunController", "gunAnimator": "/Player/Holder", "mainCamera": "/Player", "lensCamObj": "/Canvas/LensView" } ] })";
    }

    std::string actionCameraJson() const {
        return R"(
      { "name": "ActionRig", "components": [ { "type": "AS_ActionCamera", "PresetIndex": )" +
               std::to_string(presetIndex) + R"(, "myPerfectShoot": )" + (perfectShoot ? "true" : "false") +
               R"(, "Cam": "./Cam", "cams": ["/Player"],
          "ActionPresets": ["./P0", "./P1", "./P2", "./P3"] } ],
        "children": [ { "name": "Cam", "components": [ { "type": "Camera", "depth": 5 } ] },
          { "name": "P0", "components": [ { "type": "AP_BulletFollowPreset", "bulletAxis": [-3, 0, 3] } ] },
          { "name": "P1", "components": [ { "type": "AP_FastHit" } ] },
          { "name": "P2", "components": [ { "type": "AP_HitSlowPreset" } ] },
          { "name": "P3", "components": [ { "type": "AP_SlowHitPreset" } ] } ] })";
    }
};

} // namespace testsupport
