#include "ads/AdsComponents.h"

#include "ads/AdPanel.h"
#include "ads/AdScript.h"
#include "ads/AdsetupDummyUI.h"
#include "ads/AdsetupMenu.h"
#include "ads/RewardSuccessEvents.h"

#include <ls/TypeRegistry.h>
#include <ls/UI.h>

namespace ls {

template <>
struct EnumNames<AdScript::accountEnum> {
    static std::vector<std::string_view> names() { return {"corvanegames", "tessalygames"}; }
};

void registerAdsComponents() {
    auto& r = registry();
    r.add<AdScript>("AdScript")
        .field("account", &AdScript::account_)
        .field("admobID", &AdScript::admobID)
        .field("admobBannerID", &AdScript::admobBannerID)
        .field("admobRewardedID", &AdScript::admobRewardedID)
        .field("lumoID", &AdScript::lumoID)
        .field("lumoVideoAd", &AdScript::lumoVideoAd)
        .field("lumoRewardedVideoAd", &AdScript::lumoRewardedVideoAd)
        .field("ironSourceID", &AdScript::ironSourceID)
        .field("gameLink", &AdScript::gameLink)
        .field("AdtoAdDelay", &AdScript::AdtoAdDelay)
        .field("menuAdDelay", &AdScript::menuAdDelay)
        .field("admobTimer", &AdScript::admobTimer)
        .field("videoRewardCoins", &AdScript::videoRewardCoins)
        .field("loadingPage", &AdScript::loadingPage)
        .field("MenuAd", &AdScript::MenuAd)
        .field("exitPopUp", &AdScript::exitPopUp)
        .field("ratePopup", &AdScript::ratePopup)
        .field("sharePopup", &AdScript::sharePopup)
        .field("moreGamesPopup", &AdScript::moreGamesPopup)
        .field("freeGiftPopUp", &AdScript::freeGiftPopUp)
        .field("internalAdPopup", &AdScript::internalAdPopup)
        .field("privacyPopup", &AdScript::privacyPopup)
        .field("MoreGamesImg1", &AdScript::MoreGamesImg1)
        .field("MoreGamesImg2", &AdScript::MoreGamesImg2)
        .field("MenuAdImage", &AdScript::MenuAdImage)
        .field("ExitAdImage", &AdScript::ExitAdImage)
        .field("debugTxt", &AdScript::debugTxt)
        .field("dummyMenuAd", &AdScript::dummyMenuAd)
        .field("dummyExitAd", &AdScript::dummyExitAd)
        .field("istimerShowAd", &AdScript::istimerShowAd)
        .field("isTestingIds", &AdScript::isTestingIds)
        .field("gameName", &AdScript::gameName)
        .field("testAdmobID", &AdScript::testAdmobID)
        .field("testAdmobRewardedID", &AdScript::testAdmobRewardedID)
        .field("testLumoID", &AdScript::testLumoID)
        .field("testIronSourceID", &AdScript::testIronSourceID)
        .field("storeHost", &AdScript::storeHost)
        .field("applicationId", &AdScript::applicationId)
        .field("productName", &AdScript::productName)
        .field("siblingGame1", &AdScript::siblingGame1)
        .field("siblingGame2", &AdScript::siblingGame2)
        .field("showAdFrom_Index", &AdScript::showAdFrom_Index)
        .field("requestOnlyOneTime", &AdScript::requestOnlyOneTime)
        .field("admobRewardedAdRequested", &AdScript::admobRewardedAdRequested)
        .field("isLumoAdsInitialized", &AdScript::isLumoAdsInitialized)
        .op("CloseAllPopUps", &AdScript::CloseAllPopUps)
        .op("SetPreferenceDefaults", &AdScript::SetPreferenceDefaults)
        .op("InitIronSourceIds", &AdScript::InitIronSourceIds)
        .op("CheckTestIds", &AdScript::CheckTestIds)
        .op("InitializeAllAds", &AdScript::InitializeAllAds)
        .op("RequestInterstitialAds", &AdScript::RequestInterstitialAds)
        .op("RequestRewardBasedVideo", &AdScript::RequestRewardBasedVideo)
        .op("RequestBannerAd", &AdScript::RequestBannerAd)
        .op("ShowBannerBottom", &AdScript::ShowBannerBottom)
        .op("HideBannerAd", &AdScript::HideBannerAd)
        .op("DestroyAdmobBannerAd", &AdScript::DestroyAdmobBannerAd)
        .op("DestroyAdmob", &AdScript::DestroyAdmob)
        .op("ShowToast", &AdScript::ShowToast)
        .op("CheckMenuAd", &AdScript::CheckMenuAd)
        .op("LoadNextScene", &AdScript::LoadNextScene)
        .op("OpenMenuScene", &AdScript::OpenMenuScene)
        .op("ShowMenuAd", &AdScript::ShowMenuAd)
        .op("ShowRatePopup", &AdScript::ShowRatePopup)
        .op("ShowSharePopup", &AdScript::ShowSharePopup)
        .op("RateApp", &AdScript::RateApp)
        .op("Share", &AdScript::Share)
        .op("ShowMoreGames", &AdScript::ShowMoreGames)
        .op("ShowFreeGiftPopUp", &AdScript::ShowFreeGiftPopUp)
        .op("FerrowayBikeLink", &AdScript::FerrowayBikeLink)
        .op("FerrowayTracksLink", &AdScript::FerrowayTracksLink)
        .op("FacebookShareSDK", &AdScript::FacebookShareSDK)
        .op("FacebookInvite", &AdScript::FacebookInvite)
        .op("FBLogin", &AdScript::FBLogin)
        .op("FacebookLogOut", &AdScript::FacebookLogOut)
        .op("ShowAd", &AdScript::ShowAd)
        .op("ShowAdmobAdd", &AdScript::ShowAdmobAdd)
        .op("ShowLumoAd", &AdScript::ShowLumoAd)
        .op("ShowIronSourceAd", &AdScript::ShowIronSourceAd)
        .op("LoadIronSourceAd", &AdScript::LoadIronSourceAd)
        .op("Priority_Admob", &AdScript::Priority_Admob)
        .op("Priority_Lumo", &AdScript::Priority_Lumo)
        .op("Priority_IronSourceAds", &AdScript::Priority_IronSourceAds)
        .op("Priority_InternalAds", &AdScript::Priority_InternalAds)
        .op("ShowRewardedVideo", &AdScript::ShowRewardedVideo)
        .op("ShowLumoRewardedAd", &AdScript::ShowLumoRewardedAd)
        .op("ShowAdmobRewardedAd", &AdScript::ShowAdmobRewardedAd)
        .op("InitializeRewardedAdEvents", &AdScript::InitializeRewardedAdEvents)
        .op("VideoSuccessEvent", &AdScript::VideoSuccessEvent)
        .op("Priority_Admob_Reward", &AdScript::Priority_Admob_Reward)
        .op("Priority_Lumo_Reward", &AdScript::Priority_Lumo_Reward)
        .op("Priority_IronSource_Reward", &AdScript::Priority_IronSource_Reward);
    r.add<AdPanel>("AdPanel").field("setOnClose", &AdPanel::setOnClose).op("Close", &AdPanel::Close);
    r.add<RewardSuccessEvents>("RewardSuccessEvents").op("Video_SuccessEvent", &RewardSuccessEvents::Video_SuccessEvent);
    r.add<AdsetupDummyUI>("AdsetupDummyUI")
        .field("AdsCanvas", &AdsetupDummyUI::AdsCanvas)
        .field("menu", &AdsetupDummyUI::menu)
        .field("upgrade", &AdsetupDummyUI::upgrade)
        .field("levelselection", &AdsetupDummyUI::levelselection)
        .field("ingame", &AdsetupDummyUI::ingame)
        .field("levelcomplete", &AdsetupDummyUI::levelcomplete)
        .field("levelfail", &AdsetupDummyUI::levelfail)
        .field("levelnum", &AdsetupDummyUI::levelnum)
        .op("OpenMenuPage", &AdsetupDummyUI::OpenMenuPage)
        .op("OpenUpgradePage", &AdsetupDummyUI::OpenUpgradePage)
        .op("OpenLevelSelectionPage", &AdsetupDummyUI::OpenLevelSelectionPage)
        .op("OpenInGame", &AdsetupDummyUI::OpenInGame)
        .op("ShowLevelCompletePage", &AdsetupDummyUI::ShowLevelCompletePage)
        .op("ShowLevelFailPage", &AdsetupDummyUI::ShowLevelFailPage)
        .op("CloseAllPages", &AdsetupDummyUI::CloseAllPages)
        .op("RateClicked", &AdsetupDummyUI::RateClicked);
    r.add<AdsetupMenu>("AdsetupMenu")
        .op("RequestAdmobInterstial", &AdsetupMenu::RequestAdmobInterstial)
        .op("ShowAdmobInterstial", &AdsetupMenu::ShowAdmobInterstial)
        .op("ShowLumoAd", &AdsetupMenu::ShowLumoAd)
        .op("ShowLumoRewardedAd", &AdsetupMenu::ShowLumoRewardedAd)
        .op("InitializeIronSourceIds", &AdsetupMenu::InitializeIronSourceIds)
        .op("ValidateIronSourceAd", &AdsetupMenu::ValidateIronSourceAd)
        .op("LoadIronSource", &AdsetupMenu::LoadIronSource)
        .op("ShowIronSource", &AdsetupMenu::ShowIronSource)
        .op("ShowIronSourceRewardedVideo", &AdsetupMenu::ShowIronSourceRewardedVideo);
}

} // namespace ls
