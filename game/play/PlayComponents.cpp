#include "play/PlayComponents.h"

#include "play/Environment.h"
#include "play/GameManager.h"
#include "play/HelpController.h"
#include "play/LevelDetails.h"
#include "play/LevelRootLoader.h"
#include "play/LevelsHandler.h"

#include <ls/Audio.h>
#include <ls/Files.h>
#include <ls/Render.h>
#include <ls/TypeRegistry.h>
#include <ls/UI.h>

namespace ls {

void registerPlayComponents() {
    auto& r = registry();
    r.add<GameManager>("GameManager")
        .field("currentGunNum", &GameManager::currentGunNum, -1, kFieldMaxGuns)
        .field("currentLevelNumber", &GameManager::currentLevelNumber, -1, kFieldMaxLevels)
        .field("testing", &GameManager::testing)
        .field("hitPointsHolder", &GameManager::hitPointsHolder)
        .field("levelCompletePage", &GameManager::levelCompletePage)
        .field("levelFailPage", &GameManager::levelFailPage)
        .field("pausePage", &GameManager::pausePage)
        .field("extraBulletPage", &GameManager::extraBulletPage)
        .field("gameoverPage", &GameManager::gameoverPage)
        .field("freeGunpopup", &GameManager::freeGunpopup)
        .field("crossHair", &GameManager::crossHair)
        .field("helpObj", &GameManager::helpObj)
        .field("touchPad", &GameManager::touchPad)
        .field("hitParticle", &GameManager::hitParticle)
        .field("arrowSpawn", &GameManager::arrowSpawn)
        .field("hitPointText", &GameManager::hitPointText)
        .field("scoreText", &GameManager::scoreText)
        .field("bulletCountText", &GameManager::bulletCountText)
        .field("levelNumberText", &GameManager::levelNumberText)
        .field("addforce", &GameManager::addforce)
        .field("currentBullets", &GameManager::currentBullets, 0, kFieldMaxBullets)
        .field("currentPoints", &GameManager::currentPoints, 0, kFieldMaxCount)
        .field("targetPoints", &GameManager::targetPoints, 0, kFieldMaxCount)
        .field("pointsClips", &GameManager::pointsClips)
        .field("pointsSrc", &GameManager::pointsSrc)
        .field("playBg", &GameManager::playBg)
        .field("vibrateValue", &GameManager::vibrateValue, 0, 10000)
        .field("cameraLensMat", &GameManager::cameraLensMat)
        .field("arrowDisableDelay", &GameManager::arrowDisableDelay, 0, kFieldMaxSeconds)
        .field("tempPoints", &GameManager::tempPoints, 0, kFieldMaxCount)
        .field("totalLevels", &GameManager::totalLevels, 0, kFieldMaxLevels)
        .op("ReduceBulletCount", &GameManager::ReduceBulletCount)
        .op("CheckGameOver", &GameManager::CheckGameOver)
        .op("ShowLevelCompletePage", &GameManager::ShowLevelCompletePage)
        .op("ShowHitPointUI", &GameManager::ShowHitPointUI)
        .op("DisableHitPointsObj", &GameManager::DisableHitPointsObj)
        .op("StopForce", &GameManager::StopForce)
        .op("UpdateScore", &GameManager::UpdateScore)
        .op("PauseAllTweenings", &GameManager::PauseAllTweenings)
        .op("ResumeAllTweenings", &GameManager::ResumeAllTweenings)
        .op("ShowPausePage", &GameManager::ShowPausePage)
        .op("HidePausePage", &GameManager::HidePausePage)
        .op("ShowLevelCompleteDummy", &GameManager::ShowLevelCompleteDummy)
        .op("MoreGamesLink", &GameManager::MoreGamesLink)
        .op("TestHit", &GameManager::TestHit);

    r.add<LevelDetails>("LevelDetails")
        .field("environment", &LevelDetails::environment)
        .field("bullets", &LevelDetails::bullets, 0, kFieldMaxBullets)
        .field("firstStarPoints", &LevelDetails::firstStarPoints, 0, kFieldMaxCount)
        .field("secondStarPoints", &LevelDetails::secondStarPoints, 0, kFieldMaxCount)
        .field("thirdStarPoints", &LevelDetails::thirdStarPoints, 0, kFieldMaxCount)
        .field("fP", &LevelDetails::fP, 0, kFieldMaxCount)
        .field("sP", &LevelDetails::sP, 0, kFieldMaxCount)
        .field("tP", &LevelDetails::tP, 0, kFieldMaxCount)
        .field("bulletBlocker", &LevelDetails::bulletBlocker)
        .field("drone", &LevelDetails::drone)
        .field("blockerIndex", &LevelDetails::blockerIndex)
        .op("SetTargetScore", &LevelDetails::SetTargetScore)
        .op("RemoveBlocker", &LevelDetails::RemoveBlocker);

    r.add<LevelsHandler>("LevelsHandler")
        .field("levels", &LevelsHandler::levels)
        .field("bottlePoints", &LevelsHandler::bottlePoints, 0, kFieldMaxCount)
        .field("waterMelonPoints", &LevelsHandler::waterMelonPoints, 0, kFieldMaxCount)
        .field("applePoints", &LevelsHandler::applePoints, 0, kFieldMaxCount)
        .field("balloonPoints", &LevelsHandler::balloonPoints, 0, kFieldMaxCount)
        .field("platePoints", &LevelsHandler::platePoints, 0, kFieldMaxCount)
        .field("potPoints", &LevelsHandler::potPoints, 0, kFieldMaxCount)
        .field("environments", &LevelsHandler::environments)
        .op("SetLevels", &LevelsHandler::SetLevels);

    r.add<LevelRootLoader>("LevelRootLoader")
        .property<std::string>(
            "folder", [](const LevelRootLoader& l) { return l.folder; },
            [](LevelRootLoader& l, const std::string& name) {
                std::string why;
                if (!isContentName(name, why)) throw FieldError("bad level folder: " + why);
                l.folder = name;
            });

    r.add<Environment>("Environment")
        .field("myFogColor", &Environment::myFogColor)
        .field("mySkyBox", &Environment::mySkyBox)
        .field("myFogDensity", &Environment::myFogDensity)
        .field("myCamLensColor", &Environment::myCamLensColor)
        .field("mySunElevation", &Environment::mySunElevation)
        .field("mySunAzimuth", &Environment::mySunAzimuth)
        .field("mySunColor", &Environment::mySunColor)
        .field("mySunIntensity", &Environment::mySunIntensity)
        .field("myAmbientIntensity", &Environment::myAmbientIntensity)
        .field("myShadowStrength", &Environment::myShadowStrength);

    r.add<HelpController>("HelpController")
        .field("helpText", &HelpController::helpText)
        .op("NextHelp", &HelpController::NextHelp)
        .op("Help", &HelpController::Help);
}

} // namespace ls
