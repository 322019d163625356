#include "promo/PromoComponents.h"

#include "promo/CheckRateButton.h"
#include "promo/CorvaneXMLReader.h"
#include "promo/CrossFade.h"
#include "promo/CrossFadeLogo.h"
#include "promo/ExitPage.h"
#include "promo/GameOverAd.h"
#include "promo/InternalAdHandler.h"
#include "promo/MenuAdHandler.h"
#include "promo/MoreGamesIcon.h"
#include "promo/MoreGamesPopUP.h"
#include "promo/PrivacyPolicy.h"
#include "promo/RatePopUp.h"
#include "promo/ShareApp.h"
#include "promo/SharePopUp.h"

#include <ls/TypeRegistry.h>
#include <ls/UI.h>

namespace ls {

namespace {

void registerHouseAds() {
    auto& r = registry();
    r.add<InternalAdHandler>("InternalAdHandler")
        .field("currentGameIndex", &InternalAdHandler::currentGameIndex)
        .field("internalAd", &InternalAdHandler::internalAd)
        .field("internalAdSprites", &InternalAdHandler::internalAdSprites)
        .field("motivationalText", &InternalAdHandler::motivationalText)
        .field("motivationsTextStr", &InternalAdHandler::motivationsTextStr)
        .field("closeBtn", &InternalAdHandler::closeBtn)
        .field("bg", &InternalAdHandler::bg)
        .field("showIndexList", &InternalAdHandler::showIndexList)
        .field("currentXmlIndex", &InternalAdHandler::currentXmlIndex)
        .field("slotPackages", &InternalAdHandler::slotPackages)
        .op("AdClick", &InternalAdHandler::AdClick)
        .op("CloseAd", &InternalAdHandler::CloseAd);
    r.add<MenuAdHandler>("MenuAdHandler")
        .op("MenuAdImageClick", &MenuAdHandler::MenuAdImageClick)
        .op("CloseMenuAd", &MenuAdHandler::CloseMenuAd);
    r.add<ExitPage>("ExitPage")
        .field("developerAccounts", &ExitPage::developerAccounts)
        .op("Yes", &ExitPage::Yes)
        .op("No", &ExitPage::No)
        .op("RateUs", &ExitPage::RateUs)
        .op("MoreGamesLink", &ExitPage::MoreGamesLink)
        .op("ExitGameLink", &ExitPage::ExitGameLink);
    r.add<MoreGamesPopUP>("MoreGamesPopUP")
        .op("OnButtonClick", &MoreGamesPopUP::OnButtonClick)
        .op("CloseMoreGamesPopup", &MoreGamesPopUP::CloseMoreGamesPopup);
    r.add<MoreGamesIcon>("MoreGamesIcon")
        .field("mgIconImg_1", &MoreGamesIcon::mgIconImg_1)
        .field("mgIconImg_2", &MoreGamesIcon::mgIconImg_2)
        .field("mgIconBundleId_1", &MoreGamesIcon::mgIconBundleId_1)
        .field("mgIconBundleId_2", &MoreGamesIcon::mgIconBundleId_2)
        .op("OnButtonClick", &MoreGamesIcon::OnButtonClick);
    r.add<GameOverAd>("GameOverAd").field("package", &GameOverAd::package).op("GameOverAdLink", &GameOverAd::GameOverAdLink);
}

void registerPrompts() {
    auto& r = registry();
    r.add<PromptPanel>("PromptPanel")
        .field("Bg", &PromptPanel::Bg)
        .field("popup", &PromptPanel::popup)
        .op("TweenIn", &PromptPanel::TweenIn)
        .op("CloseMe", &PromptPanel::CloseMe);
    r.add<RatePopUp>("RatePopUp")
        .inherits<PromptPanel>()
        .field("rateDescription", &RatePopUp::rateDescription)
        .field("stars", &RatePopUp::stars)
        .field("tapToContinueBtn", &RatePopUp::tapToContinueBtn)
        .field("rateBtn", &RatePopUp::rateBtn)
        .op("StarClicked", &RatePopUp::StarClicked)
        .op("RateYes", &RatePopUp::RateYes)
        .op("RateClose", &RatePopUp::RateClose);
    r.add<SharePopUp>("SharePopUp")
        .inherits<PromptPanel>()
        .field("shareDescription", &SharePopUp::shareDescription)
        .op("ShareYes", &SharePopUp::ShareYes)
        .op("ShareClose", &SharePopUp::ShareClose);
    r.add<ShareApp>("ShareApp");
    r.add<CheckRateButton>("CheckRateButton").op("RateApp", &CheckRateButton::RateApp);
    r.add<PrivacyPolicy>("PrivacyPolicy")
        .field("privacyPolicyPages", &PrivacyPolicy::privacyPolicyPages)
        .field("termsOfUsePages", &PrivacyPolicy::termsOfUsePages)
        .op("CloseMe", &PrivacyPolicy::CloseMe)
        .op("CloseApp", &PrivacyPolicy::CloseApp)
        .op("PrivacyPolicyClick", &PrivacyPolicy::PrivacyPolicyClick)
        .op("TermsOfUseClick", &PrivacyPolicy::TermsOfUseClick);
    r.add<CrossFade>("CrossFade")
        .field("duration", &CrossFade::duration, 0.0f, kFieldMaxSeconds)
        .field("delayTime", &CrossFade::delayTime, 0.0f, kFieldMaxSeconds)
        .field("waitTime", &CrossFade::waitTime, 0.0f, kFieldMaxSeconds)
        .field("loop", &CrossFade::loop)
        .op("FadeIn", &CrossFade::FadeIn)
        .op("FadeOut", &CrossFade::FadeOut);
    r.add<CrossFadeLogo>("CrossFadeLogo")
        .field("alpha", &CrossFadeLogo::alpha, 0.0f, 1.0f)
        .field("duration", &CrossFadeLogo::duration, 0.0f, kFieldMaxSeconds)
        .field("startDelay", &CrossFadeLogo::startDelay, 0.0f, kFieldMaxSeconds)
        .field("isLoopType", &CrossFadeLogo::isLoopType)
        .op("FadeIn", &CrossFadeLogo::FadeIn)
        .op("FadeOut", &CrossFadeLogo::FadeOut);
}

} // namespace

void registerPromoComponents() {
    using R = CorvaneXMLReader;
    registry()
        .add<R>("CorvaneXMLReader")
        .field("XMLLink", &R::XMLLink)
        .field("gameXmlName", &R::gameXmlName)
        .field("documentByteLimit", &R::documentByteLimit)
        .field("pictureByteLimit", &R::pictureByteLimit)
        .field("pictureFitSide", &R::pictureFitSide, 0, 4096)
        .field("MenuAdImageUrl", &R::MenuAdImageUrl)
        .field("MenuAdImageLink", &R::MenuAdImageLink)
        .field("ExitAdImageUrl", &R::ExitAdImageUrl)
        .field("ExitAdImageLink", &R::ExitAdImageLink)
        .field("MenuAdActive", &R::MenuAdActive)
        .field("AdsActive", &R::AdsActive)
        .field("bannerAdsActive", &R::bannerAdsActive)
        .field("LC_delay", &R::LC_delay)
        .field("LF_Delay", &R::LF_Delay)
        .field("moreGamesIconsActive", &R::moreGamesIconsActive)
        .field("internalAdsActive", &R::internalAdsActive)
        .field("InternalAdsShowFromXML", &R::InternalAdsShowFromXML)
        .field("OneSignalId", &R::OneSignalId)
        .field("RateLevelNum", &R::RateLevelNum)
        .field("RateData", &R::RateData)
        .field("RateDescriptionText", &R::RateDescriptionText)
        .field("AdsOrderValue", &R::AdsOrderValue)
        .field("adsOrderData", &R::adsOrderData)
        .field("RewardedAdsOrderValue", &R::RewardedAdsOrderValue)
        .field("rewardedAdsOrderData", &R::rewardedAdsOrderData)
        .field("internalAdsOrderValue", &R::internalAdsOrderValue)
        .field("internalAdsOrderData", &R::internalAdsOrderData)
        .field("ShareLevelNum", &R::ShareLevelNum)
        .field("ShareData", &R::ShareData)
        .field("ShareDescriptionText", &R::ShareDescriptionText)
        .field("showAdFromIndex", &R::showAdFromIndex)
        .field("MoreGamesImgUrl1", &R::MoreGamesImgUrl1)
        .field("MoreGamesImgUrl2", &R::MoreGamesImgUrl2)
        .field("MoreGamesImgLink1", &R::MoreGamesImgLink1)
        .field("MoreGamesImgLink2", &R::MoreGamesImgLink2)
        .field("moreGamesIconUrl_1", &R::moreGamesIconUrl_1)
        .field("moreGamesIconUrl_2", &R::moreGamesIconUrl_2)
        .field("moreGamesIconLink_1", &R::moreGamesIconLink_1)
        .field("moreGamesIconLink_2", &R::moreGamesIconLink_2)
        .field("moreGamesIcon1Sprite", &R::moreGamesIcon1Sprite)
        .field("moreGamescon2Sprite", &R::moreGamescon2Sprite)
        .op("DownloadXmlFromServer", &R::DownloadXmlFromServer)
        .op("GetXmlData", &R::GetXmlData)
        .op("CheckForMenuScene", &R::CheckForMenuScene)
        .op("CheckRateSharePopUp", &R::CheckRateSharePopUp)
        .op("downLoadMenuAdImg", &R::downLoadMenuAdImg)
        .op("downLoadExitAdImg", &R::downLoadExitAdImg)
        .op("downLoad_MoreGames1_Img", &R::downLoad_MoreGames1_Img)
        .op("downLoad_MoreGames2_Img", &R::downLoad_MoreGames2_Img)
        .op("download_MoreGamesIcon_1", &R::download_MoreGamesIcon_1)
        .op("download_MoreGamesIcon_2", &R::download_MoreGamesIcon_2);
    registerHouseAds();
    registerPrompts();
}

} // namespace ls
