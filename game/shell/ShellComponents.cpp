#include "shell/ShellComponents.h"

#include "shell/ButtonAnimation.h"
#include "shell/GiftHandler.h"
#include "shell/GunCatalog.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shell/LoadingPageA.h"
#include "shell/MainMenu.h"
#include "shell/MenuBackdrop.h"
#include "shell/Notify.h"
#include "shell/ScreenManager.h"
#include "shell/SettingsScreen.h"
#include "shell/TimeMaster.h"
#include "shell/UpgradePage.h"

#include <ls/Tween.h> // ease names in files
#include <ls/TypeRegistry.h>
#include <ls/UI.h>

namespace ls {

void registerShellComponents() {
    auto& r = registry();
    r.add<ScreenManager>("ScreenManager")
        .field("menuScreen", &ScreenManager::menuScreen)
        .field("settingsScreen", &ScreenManager::settingsScreen)
        .field("storeScreen", &ScreenManager::storeScreen)
        .field("levelSelectionScreen", &ScreenManager::levelSelectionScreen)
        .field("currentScreen", &ScreenManager::currentScreen)
        .op("ChangeScreen", &ScreenManager::ChangeScreenTo);
    r.add<MainMenu>("MainMenu")
        .op("PlayButtonClicked", &MainMenu::PlayButtonClicked)
        .op("FreeGiftButtonClicked", &MainMenu::FreeGiftButtonClicked);
    r.add<MenuBackdrop>("MenuBackdrop")
        .field("focus", &MenuBackdrop::focus)
        .field("distance", &MenuBackdrop::distance, 0, 500)
        .field("height", &MenuBackdrop::height, -100, 100)
        .field("swing", &MenuBackdrop::swing, 0, 180)
        .field("period", &MenuBackdrop::period, 0, kFieldMaxSeconds);
    r.add<Loading>("Loading")
        .field("loadingbar", &Loading::loadingbar)
        .field("loadingText", &Loading::loadingText)
        .field("loadingPercentage", &Loading::loadingPercentage)
        .field("loaded", &Loading::loaded)
        .field("loadSceneName", &Loading::loadSceneName)
        .field("loadingSpeed", &Loading::loadingSpeed)
        .op("OpenIngameScene", &Loading::OpenIngameScene);
    r.add<LoadingPage>("LoadingPage").field("progressBar", &LoadingPage::progressBar).field("LoadingText", &LoadingPage::LoadingText);
    r.add<LoadingPageA>("LoadingPageA")
        .field("corvanegameLogoSprite", &LoadingPageA::corvanegameLogoSprite)
        .field("tessalygamesLogoSprite", &LoadingPageA::tessalygamesLogoSprite)
        .field("logo", &LoadingPageA::logo)
        .field("crossFadeImg", &LoadingPageA::crossFadeImg)
        .field("LoadingText", &LoadingPageA::LoadingText)
        .field("rotator", &LoadingPageA::rotator)
        .field("intervalTime", &LoadingPageA::intervalTime, 0, kFieldMaxSeconds)
        .op("ShowAccount", &LoadingPageA::ShowAccount)
        .op("LoadingAnim", &LoadingPageA::LoadingAnim);
    r.add<ButtonAnimation>("ButtonAnimation")
        .field("effectType", &ButtonAnimation::effectType)
        .field("_pressed", &ButtonAnimation::_pressed)
        .field("mb_btnDown", &ButtonAnimation::mb_btnDown);
    r.add<UpgradePage>("UpgradePage")
        .field("myGuns", &UpgradePage::myGuns)
        .field("gunIndex", &UpgradePage::gunIndex, 0, kFieldMaxGuns)
        .field("nextBtn", &UpgradePage::nextBtn)
        .field("previousBtn", &UpgradePage::previousBtn)
        .field("selectBtn", &UpgradePage::selectBtn)
        .field("buyBtn", &UpgradePage::buyBtn)
        .field("priceText", &UpgradePage::priceText)
        .field("gunCost", &UpgradePage::gunCost, 0, kFieldMaxCount)
        .field("gunCostArray", &UpgradePage::gunCostArray)
        .field("totalCoinsText", &UpgradePage::totalCoinsText)
        .field("loading", &UpgradePage::loading)
        .op("NextClick", &UpgradePage::NextClick)
        .op("PreviousClick", &UpgradePage::PreviousClick)
        .op("CheckBuyBtn", &UpgradePage::CheckBuyBtn)
        .op("PurchaseClicked", &UpgradePage::PurchaseClicked)
        .op("BuyClick", &UpgradePage::BuyClick)
        .op("SelectClick", &UpgradePage::SelectClick)
        .op("OpenLoading", &UpgradePage::OpenLoading)
        .op("UpdateCoinText", &UpgradePage::UpdateCoinText)
        .op("WatchVideo", &UpgradePage::WatchVideo)
        .op("IsFreeCoins", &UpgradePage::IsFreeCoins)
        .op("VideoSuccessEvent", &UpgradePage::VideoSuccessEvent);
    r.add<GunCatalog>("GunCatalog")
        .field("prices", &GunCatalog::prices)
        .field("statusTexts", &GunCatalog::statusTexts)
        .field("coinIcons", &GunCatalog::coinIcons)
        .op("OpenShop", &GunCatalog::OpenShop);
    r.add<SettingsScreen>("SettingsScreen")
        .field("musicBtn", &SettingsScreen::musicBtn)
        .field("soundBtn", &SettingsScreen::soundBtn)
        .field("invertBtn", &SettingsScreen::invertBtn)
        .field("aimAddsUpBtn", &SettingsScreen::aimAddsUpBtn)
        .field("sensitivitySlider", &SettingsScreen::sensitivitySlider)
        .field("sensitivityText", &SettingsScreen::sensitivityText)
        .op("CheckMusic", &SettingsScreen::CheckMusic)
        .op("CheckSound", &SettingsScreen::CheckSound)
        .op("CheckInvertLook", &SettingsScreen::CheckInvertLook)
        .op("CheckAimAddsUp", &SettingsScreen::CheckAimAddsUp)
        .op("SensitivityChanged", &SettingsScreen::SensitivityChanged)
        .op("BackClicked", &SettingsScreen::BackClicked);
    r.add<Notify>("Notify")
        .field("title", &Notify::title)
        .field("content", &Notify::content)
        .field("pauseNotificationContent", &Notify::pauseNotificationContent)
        .op("ScheduleCustom", &Notify::ScheduleCustom);
    r.add<GiftHandler>("GiftHandler")
        .field("popup", &GiftHandler::popup)
        .field("fbLike", &GiftHandler::fbLike)
        .field("share", &GiftHandler::share)
        .field("Subscribe", &GiftHandler::Subscribe)
        .field("fbLikeCoins", &GiftHandler::fbLikeCoins, 0, kFieldMaxCount)
        .field("fbShareCoins", &GiftHandler::fbShareCoins, 0, kFieldMaxCount)
        .field("subscribeCoins", &GiftHandler::subscribeCoins, 0, kFieldMaxCount)
        .field("likeText", &GiftHandler::likeText)
        .field("shareText", &GiftHandler::shareText)
        .field("subscribeText", &GiftHandler::subscribeText)
        .field("videoText", &GiftHandler::videoText)
        .field("socialPageLink", &GiftHandler::socialPageLink)
        .field("videoChannelLink", &GiftHandler::videoChannelLink)
        .op("Gifts", &GiftHandler::Gifts)
        .op("CheckClicks", &GiftHandler::CheckClicks)
        .op("OpenGiftPopUp", &GiftHandler::OpenGiftPopUp)
        .op("AdCoins", &GiftHandler::AdCoins)
        .op("VideoSuccessEvent", &GiftHandler::VideoSuccessEvent)
        .op("IsFreeCoins", &GiftHandler::IsFreeCoins);
    r.add<TimeMaster>("TimeMaster").field("saveLocation", &TimeMaster::saveLocation).op("SaveDate", &TimeMaster::SaveDate);
}

} // namespace ls
