#pragma once
// The remote configuration reader: once per run it downloads the configuration document,
// keeps a local copy, reads its values into the fields below, starts the six picture downloads
// and, 5 s after the download ended, hands the start-up to the menu scene through the ad
// mediator. After each completed level the mediator asks it whether the rate or share popup is
// due. Every failure is a log line; the run goes on with the defaults.
//
// Later scenes reach it through `mee`:
//   if (CorvaneXMLReader* r = CorvaneXMLReader::mee.get()) if (r->MenuAdActive == 1) ...
#include <ls/Component.h>
#include <ls/Pictures.h>
#include <ls/Ref.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ls {

class HttpRequest;

class CorvaneXMLReader : public Component {
public:
    static inline Ref<CorvaneXMLReader> mee;
    // --config-url (or a scenario) replaces XMLLink for the run when set.
    static inline std::optional<std::string> linkForThisRun;

    // ---- Settings of the scene object ----
    std::string XMLLink;                    // the document's address: the build's LS_CONFIG_URL (empty by default)
    std::string gameXmlName = "AdsetupXML.xml";  // the local copy in the data folder
    size_t documentByteLimit = 256 * 1024;  // longer documents are refused
    size_t pictureByteLimit = 4 * 1024 * 1024;

    // ---- Filled from the document (all zero, empty or absent until it has been read) ----
    std::string MenuAdImageUrl, MenuAdImageLink;
    std::string ExitAdImageUrl, ExitAdImageLink;
    int MenuAdActive = 0;      // 1: the menu ad and the back-key exit page are on
    int AdsActive = 0;         // stored only
    int bannerAdsActive = 0;   // not 0: the banner is requested
    float LC_delay = 0;        // seconds from the level-complete page to its interstitial chance
    float LF_Delay = 0;        // the same for the level-fail page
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
    std::string showAdFromIndex;  // integer text, converted by the mediator
    std::string MoreGamesImgUrl1, MoreGamesImgUrl2;
    std::string MoreGamesImgLink1, MoreGamesImgLink2;
    std::string moreGamesIconUrl_1, moreGamesIconUrl_2;
    std::string moreGamesIconLink_1, moreGamesIconLink_2;
    Picture moreGamesIcon1Sprite, moreGamescon2Sprite;  // the downloaded icon pictures

    // The document request, kept while the run lasts.
    std::shared_ptr<HttpRequest> request;

    CorvaneXMLReader();
    // Creation: publishes mee and starts DownloadXmlFromServer.
    void awake() override;

    // Starts the routine that fetches XMLLink and then runs GetXmlData.
    void DownloadXmlFromServer();
    // Reads the finished download (or keeps the defaults), then schedules the menu-scene check.
    void GetXmlData();
    // The menu ad on: CheckMenuAd on the mediator 1 s later; off: the menu scene at once.
    void CheckForMenuScene();
    // Schedules the rate and share popups 1 s later when levelNumber is one of their levels.
    void CheckRateSharePopUp(int levelNumber);

    // The picture downloads, each into its own target.
    void downLoadMenuAdImg(const std::string& url);
    void downLoadExitAdImg(const std::string& url);
    void downLoad_MoreGames1_Img(const std::string& url);
    void downLoad_MoreGames2_Img(const std::string& url);
    void download_MoreGamesIcon_1(const std::string& url);
    void download_MoreGamesIcon_2(const std::string& url);

private:
    // Reads the values from the document text (saved first as the local copy).
    void readDocument(const std::string& text);
};

} // namespace ls
