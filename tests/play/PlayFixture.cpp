#include "PlayFixture.h"

#include <cstdio>

namespace playtest {

namespace {

std::string envColor(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", 20 * i + 10, 200 - 15 * i, 5 * i + 40);
    return buf;
}

} // namespace

void addTestClips(ls::Engine& engine) {
    char name[8];
    for (int i = 1; i <= 26; ++i) {
        std::snprintf(name, sizeof name, "p%02d", i);
        engine.audio().silentClip(name, 0.3);
    }
    for (int i = 0; i <= 12; ++i) {
        std::snprintf(name, sizeof name, "e%02d", i);
        engine.audio().silentClip(name, 0.1);
    }
    engine.audio().silentClip("bg0", 5);
    engine.audio().silentClip("bg1", 5);
}

std::string controllerScene(const std::vector<TestLevel>& levels, const std::string& controllerFields) {
    std::string points;
    char name[8];
    for (int i = 1; i <= 26; ++i) {
        std::snprintf(name, sizeof name, "p%02d", i);
        points += std::string(i > 1 ? ", " : "") + "\"" + name + "\"";
    }
    std::string roots, rootPaths;
    for (size_t i = 0; i < levels.size(); ++i) {
        const TestLevel& l = levels[i];
        const std::string n = std::to_string(i + 1);
        roots += std::string(i ? ",\n" : "") + R"({ "name": "Level_)" + n + R"(", "active": false, "components": [ { "type": "LevelDetails",
              "bullets": )" + std::to_string(l.bullets) + R"(, "firstStarPoints": )" + std::to_string(l.first) +
                 R"(, "secondStarPoints": )" + std::to_string(l.second) + R"(, "thirdStarPoints": )" + std::to_string(l.third) +
                 R"(, "fP": )" + std::to_string(l.fP) + R"(, "sP": )" + std::to_string(l.sP) + R"(, "tP": )" + std::to_string(l.tP) +
                 R"(, "environment": )" + std::to_string(l.environment) + R"( } ] })";
        rootPaths += std::string(i ? ", " : "") + "\"/Levels/Level_" + n + "\"";
    }
    std::string envs, envPaths;
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        envs += std::string(i ? ",\n" : "") + R"({ "name": "Env)" + n + R"(", "active": false, "components": [ { "type": "Environment",
              "myFogColor": ")" + envColor(i) + R"(", "myFogDensity": )" + std::to_string(0.01 * (i + 1)) +
                R"(, "mySkyBox": { "top": ")" + envColor(9 - i) + R"(", "horizon": ")" + envColor(i) + R"(", "bottom": "#000000" },
              "myCamLensColor": [)" + std::to_string(0.1 * i) + R"(, 0.5, 0.5, 1] } ] })";
        envPaths += std::string(i ? ", " : "") + "\"/Environments/Env" + n + "\"";
    }
    // The fixed test level 1 with gun 1 unless the caller names its own.
    std::string fields = controllerFields;
    if (fields.find("\"currentLevelNumber\"") == std::string::npos)
        fields = "\"currentGunNum\": 1, \"currentLevelNumber\": 1" + std::string(fields.empty() ? "" : ", ") + fields;
    return R"({ "objects": [
      { "name": "Lens", "components": [ { "type": "Camera", "renderTexture": "lens" } ] },
      { "name": "GameController", "components": [ { "type": "GameManager",
          "hitPointsHolder": "/Canvas/HitPoints", "hitPointText": "/Canvas/HitPoints/Text",
          "scoreText": "/Canvas/Score", "bulletCountText": "/Canvas/Bullets", "levelNumberText": "/Canvas/LevelNumber",
          "levelCompletePage": "/Canvas/LevelComplete", "levelFailPage": "/Canvas/LevelFail", "pausePage": "/Canvas/Pause",
          "extraBulletPage": "/Canvas/ExtraBullets", "gameoverPage": "/Canvas/GameOver", "freeGunpopup": "/Canvas/FreeGun",
          "crossHair": "/Canvas/CrossHair", "helpObj": "/Canvas/Help", "touchPad": "/Canvas/TouchPad",
          "pointsClips": [)" + points + R"(], "pointsSrc": "./PointsSound", "cameraLensMat": "/Lens", )" + fields + R"( } ],
        "children": [ { "name": "PointsSound", "components": [ { "type": "AudioSource" } ] } ] },
      { "name": "Environments", "children": [ )" + envs + R"( ] },
      { "name": "Levels", "components": [ { "type": "LevelsHandler", "levels": [ )" + rootPaths + R"( ], "environments": [ )" + envPaths + R"( ] } ],
        "children": [ )" + roots + R"( ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
          { "name": "TouchPad", "components": [ { "type": "RectTransform" }, { "type": "PointerTrigger" } ] },
          { "name": "Score", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
          { "name": "Bullets", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
          { "name": "LevelNumber", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
          { "name": "HitPoints", "active": false, "components": [ { "type": "RectTransform" } ],
            "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
          { "name": "CrossHair", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "Help", "components": [ { "type": "RectTransform" } ] },
          { "name": "LevelComplete", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "LevelFail", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "Pause", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "ExtraBullets", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "GameOver", "active": false, "components": [ { "type": "RectTransform" } ] },
          { "name": "FreeGun", "active": false, "components": [ { "type": "RectTransform" } ] } ] } ] })";
}

ls::GameManager& controller() {
    ls::GameManager* gm = ls::GameManager::instance.get();
    if (!gm) throw std::runtime_error("no GameManager in the scene");
    return *gm;
}

} // namespace playtest
