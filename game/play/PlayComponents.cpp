#include "play/PlayComponents.h"

#include "play/Environment.h"
#include "play/GameManager.h"
#include "play/HelpController.h"
#include "play/LevelDetails.h"
#include "play/LevelRootLoader.h"
#include "play/LevelsHandler.h"

#include <ls/Audio.h>
#include <ls/Render.h>
#include <ls/TypeRegistry.h>
#include <ls/UI.h>

namespace ls {

void registerPlayComponents() {
    auto& r = registry();
    r.add<GameManager>("GameManager")
        .field("currentGunNum", &GameManager::currentGunNum)
        .field("currentLevelNumber", &GameManager::currentLevelNumber)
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
        .field("currentBullets", &GameManager::currentBullets)
        .field("currentPoints", &GameManager::currentPoints)
        .field("targetPoints", &GameManager::targetPoints)
        .field("pointsClips", &GameManager::pointsClips)
        .field("pointsSrc", &GameManager::pointsSrc)
        .field("playBg", &GameManager::playBg)
        .field("vibrateValue", &GameManager::vibrateValue)
        .field("cameraLensMat", &GameManager::cameraLensMat)
        .field("arrowDisableDelay", &GameManager::arrowDisableDelay)
        .field("tempPoints", &GameManager::tempPoints)
        .field("totalLevels", &GameManager::totalLevels)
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
        .field("bullets", &LevelDetails::bullets)
        .field("firstStarPoints", &LevelDetails::firstStarPoints)
        .field("secondStarPoints", &LevelDetails::secondStarPoints)
        .field("thirdStarPoints", &LevelDetails::thirdStarPoints)
        .field("fP", &LevelDetails::fP)
        .field("sP", &LevelDetails::sP)
        .field("tP", &LevelDetails::tP)
        .field("bulletBlocker", &LevelDetails::bulletBlocker)
        .field("drone", &LevelDetails::drone)
        .field("blockerIndex", &LevelDetails::blockerIndex)
        .op("SetTargetScore", &LevelDetails::SetTargetScore)
        .op("RemoveBlocker", &LevelDetails::RemoveBlocker);

    r.add<LevelsHandler>("LevelsHandler")
        .field("levels", &LevelsHandler::levels)
        .field("bottlePoints", &LevelsHandler::bottlePoints)
        .field("waterMelonPoints", &LevelsHandler::waterMelonPoints)
        .field("applePoints", &LevelsHandler::applePoints)
        .field("balloonPoints", &LevelsHandler::balloonPoints)
        .field("platePoints", &LevelsHandler::platePoints)
        .field("potPoints", &LevelsHandler::potPoints)
        .field("environments", &LevelsHandler::environments)
        .op("SetLevels", &LevelsHandler::SetLevels);

    r.add<LevelRootLoader>("LevelRootLoader").field("folder", &LevelRootLoader::folder);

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
