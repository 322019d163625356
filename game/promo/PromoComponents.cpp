#include "promo/PromoComponents.h"

#include "promo/CorvaneXMLReader.h"

#include <ls/TypeRegistry.h>

namespace ls {

void registerPromoComponents() {
    using R = CorvaneXMLReader;
    registry()
        .add<R>("CorvaneXMLReader")
        .field("XMLLink", &R::XMLLink)
        .field("gameXmlName", &R::gameXmlName)
        .field("documentByteLimit", &R::documentByteLimit)
        .field("pictureByteLimit", &R::pictureByteLimit)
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
}

} // namespace ls
