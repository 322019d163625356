#pragma once
// The values the remote configuration document fills: all zero, empty or absent until a
// document has been read, and for the whole run when none could be.
#include <optional>
#include <string>
#include <vector>

namespace ls {

struct CorvaneXMLValues {
    std::string MenuAdImageUrl, MenuAdImageLink;
    std::string ExitAdImageUrl, ExitAdImageLink;
    int MenuAdActive = 0;    // 1: the menu ad and the back-key exit page are on
    int AdsActive = 0;       // stored only
    int bannerAdsActive = 0; // not 0: the banner is requested
    float LC_delay = 0;      // seconds from the level-complete page to its interstitial chance
    float LF_Delay = 0;      // the same for the level-fail page
    int moreGamesIconsActive = 0;
    int internalAdsActive = 0;
    int InternalAdsShowFromXML = 0;
    std::string OneSignalId;
    std::string RateLevelNum;
    std::optional<std::vector<float>> RateData;
    std::string RateDescriptionText;
    std::string AdsOrderValue;
    std::optional<std::vector<float>> adsOrderData;
    std::string RewardedAdsOrderValue;
    std::optional<std::vector<float>> rewardedAdsOrderData;
    std::string internalAdsOrderValue;
    std::optional<std::vector<int>> internalAdsOrderData;
    std::string ShareLevelNum;
    std::optional<std::vector<float>> ShareData;
    std::string ShareDescriptionText;
    std::string showAdFromIndex; // integer text, converted by the mediator
    std::string MoreGamesImgUrl1, MoreGamesImgUrl2;
    std::string MoreGamesImgLink1, MoreGamesImgLink2;
    std::string moreGamesIconUrl_1, moreGamesIconUrl_2;
    std::string moreGamesIconLink_1, moreGamesIconLink_2;
};

} // namespace ls
