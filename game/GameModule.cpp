// The game's components register here as their folders arrive.
#include "GameModule.h"

#include "ads/AdScript.h"
#include "ads/AdsComponents.h"
#include "light2d/Light2DComponents.h"
#include "light2d/Light2DEmitter.h"
#include "models/Models.h"
#include "play/AdMediator.h"
#include "play/GameEnumsData.h"
#include "play/GameManager.h"
#include "play/PlayComponents.h"
#include "play/SceneFlags.h"
#include "play/SoundManager.h"
#include "play/StaticVariables.h"
#include "promo/CorvaneXMLReader.h"
#include "promo/ExitPage.h"
#include "promo/InternalAdHandler.h"
#include "promo/MenuAdHandler.h"
#include "promo/MoreGamesIcon.h"
#include "promo/PromoComponents.h"
#include "promo/ShareApp.h"
#include "screens/ExtraBulletsPopup.h"
#include "screens/LevelComplete.h"
#include "screens/ScreenComponents.h"
#include "shell/ShellComponents.h"
#include "shooting/AP_BulletFollowPreset.h"
#include "shooting/ShootingComponents.h"
#include "targets/TargetComponents.h"

namespace ls {

void registerGameComponents() {
    registerModels(); // before any content names a model
    registerPlayComponents();
    registerSoundComponents();
    registerScreenComponents();
    registerShellComponents();
    registerTargetComponents();
    registerShootingComponents();
    registerPromoComponents();
    registerAdsComponents();
    registerLight2DComponents();
}

void resetGameStatics() {
    ScreenManagerFlags::isMainMenu = false;
    UpgradePageFlags::isUpgrade = false;
    UpgradePageFlags::isFreeCoins = false;
    LevelSelectionHandlerFlags::selectedLevel = 0;
    LevelCompleteFlags::isFreeCoins = false;
    LevelFailFlags::isSkipLevel = false;
    PauseFlags::isSkipLevel = false;
    ExtraBulletsPopupFlags::isExtraBullet = false;
    GameManager::isLevelComplete = false;
    GameManager::isLevelFail = false;
    GameManager::isPause = false;
    LevelComplete::nextIndex = 0;
    ExtraBulletsPopup::clickCount = 0;
    SoundManager::storeBgSoundIndex = 0;
    AP_BulletFollowPreset::axisVal = 0;
    Light2DEmitter::PreviewAll = false;
    StaticVariables::loadScene.clear();
    GameEnumsData::showAdFromIndex = 1;
    GameEnumsData::adsOrder = 0;
    GameEnumsData::rewardedAdsOrder = 0;
    GameEnumsData::internalAdsOrder = 0;
    CorvaneXMLReader::linkForThisRun.reset();
    InternalAdHandler::internalAdIndex = 0;
    InternalAdHandler::instance = nullptr;
    MenuAdHandler::instance = nullptr;
    ExitPage::instance = nullptr;
    MoreGamesIcon::instance = nullptr;
    ShareApp::instance = nullptr;
    ads::resetForNewRun();
    AdScript::isAdmobInterstitialAdLoaded = false;
    AdScript::isAdmobBannerAdLoaded = false;
    AdScript::isIronSourceAdLoaded = false;
    AdScript::shownIronSourceAlterToLumo = false;
}

} // namespace ls
