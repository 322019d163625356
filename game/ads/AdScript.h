#pragma once
// The ad mediator: one per run, on an object of the first scene kept across scene loads. It owns
// the overlay panels (loading page, menu ad, exit page, rate, share, more-games, free-gift,
// house-ad and privacy popups), the network identifiers and their start-up, the AdMob banner and
// load requests, every network event handler, the page action every screen reports to, the
// interstitial chains and the rewarded-video chains. docs/ads.md has the choices made here.
#include "play/AdMediator.h"

#include <ls/Component.h>
#include <ls/Ref.h>
#include <ls/services/AdNetwork.h>

#include <string>
#include <vector>

namespace ls {

class SceneObject;
class Image;
class Text;
class AdNetworks;
class CorvaneXMLReader;

class AdScript : public Component, public AdMediator {
public:
    enum class accountEnum : int { corvanegames, tessalygames };
    using myPage = ls::myPage;

    static inline Ref<AdScript> instance;
    // Per process: requested and not yet shown / banner requested / IronSource load requested
    // and not yet shown / the Lumo chain showed IronSource in place of Lumo Ads.
    static inline bool isAdmobInterstitialAdLoaded = false;
    static inline bool isAdmobBannerAdLoaded = false;
    static inline bool isIronSourceAdLoaded = false;
    static inline bool shownIronSourceAlterToLumo = false;

    // ---- Set on the scene object ----
    accountEnum account_ = accountEnum::corvanegames; // the field "account"
    std::string admobID, admobBannerID, admobRewardedID;
    std::string lumoID;
    std::string lumoVideoAd = "video";
    std::string lumoRewardedVideoAd = "rewardedVideo";
    std::string ironSourceID;
    std::string gameLink;
    int AdtoAdDelay = 5; // seconds between interstitials; the configuration's "adDelay" replaces it
    float menuAdDelay = 1.2f;
    int admobTimer = 0; // seconds left before the gate opens again
    int videoRewardCoins = 500;
    Ref<SceneObject> loadingPage, MenuAd, exitPopUp, ratePopup, sharePopup, moreGamesPopup, freeGiftPopUp, internalAdPopup, privacyPopup;
    Ref<Image> MoreGamesImg1, MoreGamesImg2, MenuAdImage, ExitAdImage;
    Ref<Text> debugTxt;
    std::string dummyMenuAd, dummyExitAd; // sprites for a missing menu-ad or exit-ad picture
    bool istimerShowAd = true;            // the interstitial gate
    bool isTestingIds = false;
    std::string gameName = "Ferroway Bike";
    // Test identifiers of the same forms, swapped in by CheckTestIds.
    std::string testAdmobID, testAdmobRewardedID, testLumoID, testIronSourceID;
    // The store page links: https://<storeHost>/store/apps/details?id=<package>.
    std::string storeHost = "play.google.com";
    std::string applicationId = "com.example.longshot";
    std::string productName = "Longshot";
    std::string siblingGame1 = "com.example.ferrowaybike";
    std::string siblingGame2 = "com.example.ferrowaytracks";

    // ---- Run state ----
    AdUnit rewardBasedVideo = 0; // AdMob's rewarded-video object, once the Lumo start-up made it
    AdUnit bannerView = 0;
    AdUnit interstitial = 0; // the latest AdMob interstitial
    int showAdFrom_Index = 0;
    bool requestOnlyOneTime = false;
    bool admobRewardedAdRequested = false;
    bool isLumoAdsInitialized = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    // ---- Start-up, identifiers, banner, requests ----
    void CloseAllPopUps();
    void SetPreferenceDefaults();
    void InitIronSourceIds();
    void CheckTestIds();
    bool InternetRechability() const override;
    void InitializeAllAds();
    void RequestInterstitialAds();
    void RequestRewardBasedVideo();
    void RequestBannerAd();
    void ShowBannerBottom();
    void HideBannerAd() override;
    void DestroyAdmobBannerAd();
    void DestroyAdmob();
    void ShowToast(const std::string& text);
    // The form problems of the identifiers, one line each ("admobID: ..."); empty when all fit.
    std::vector<std::string> identifierProblems() const;

    // ---- Page actions and page operations ----
    void RunActions(myPage currentPage, int levelNo) override;
    void CheckMenuAd() override;
    void LoadNextScene();
    void OpenMenuScene() override;
    void ShowMenuAd();
    void ShowRatePopup() override;
    void ShowSharePopup() override;
    void RateApp() override;
    void Share() override;
    void ShowMoreGames() override;
    void ShowFreeGiftPopUp();
    void FerrowayBikeLink();
    void FerrowayTracksLink();
    void FacebookShareSDK() {}
    void FacebookInvite() {}
    void FBLogin() {}
    void FacebookLogOut() {}
    int account() const override { return static_cast<int>(account_); }
    // The configuration reader's hooks: its "adDelay", and the images it puts pictures into.
    void setAdtoAdDelay(int seconds) override;
    Image* pictureHolder(AdPictureHolder holder) override;
    // The store details page of a package and the developer page of a publisher.
    std::string storePage(const std::string& package) const override;
    std::string developerPage(const std::string& publisher) const override;
    std::string displayName() const override { return gameName; }
    std::string ownStorePage() const override { return gameLink; }

    // ---- Interstitials ----
    void ShowAd();
    void ShowAdmobAdd();
    void ShowLumoAd();
    void ShowIronSourceAd();
    void LoadIronSourceAd();
    void Priority_Admob();
    void Priority_Lumo();
    void Priority_IronSourceAds();
    void Priority_InternalAds();
    // Routine: waits `delay` seconds of game time, then opens the house ad.
    void ShowInternalAd(float delay);

    // ---- Rewarded videos ----
    void ShowRewardedVideo() override;
    void ShowLumoRewardedAd();
    void ShowAdmobRewardedAd();
    void InitializeRewardedAdEvents();
    void VideoSuccessEvent();
    void Priority_Admob_Reward();
    void Priority_Lumo_Reward();
    void Priority_IronSource_Reward();

    // ---- Network event handlers ----
    void HandleOnAdLoaded(const AdEvent& e);
    void HandleOnAdFailedToLoad(const AdEvent& e);
    void HandleOnAdOpened(const AdEvent& e);
    void HandleOnAdClosed(const AdEvent& e);
    void Interstitial_OnAdClosed(const AdEvent& e);
    void HandleOnAdLeavingApplication(const AdEvent& e);
    void HandleOnBannerAdLoaded(const AdEvent& e);
    void HandleOnBannerAdFailedToLoad(const AdEvent& e);
    void HandleOnBannerAdOpened(const AdEvent& e);
    void HandleOnBannerAdClosed(const AdEvent& e);
    void HandleOnBannerAdLeavingApplication(const AdEvent& e);
    void HandleRewardBasedVideoLoaded(const AdEvent& e);
    void HandleRewardBasedVideoFailedToLoad(const AdEvent& e);
    void HandleRewardBasedVideoOpened(const AdEvent& e);
    void HandleRewardBasedVideoStarted(const AdEvent& e);
    void HandleRewardBasedVideoLeftApplication(const AdEvent& e);
    void HandleRewardBasedVideoRewarded(const AdEvent& e);
    void HandleRewardBasedVideoClosed(const AdEvent& e);
    void InterstitialAdReadyEvent(const AdEvent& e);
    void InterstitialAdLoadFailedEvent(const AdEvent& e);
    void InterstitialAdShowSucceededEvent(const AdEvent& e);
    void InterstitialAdShowFailedEvent(const AdEvent& e);
    void InterstitialAdClickedEvent(const AdEvent& e);
    void InterstitialAdOpenedEvent(const AdEvent& e);
    void InterstitialAdClosedEvent(const AdEvent& e);
    void RewardedVideoAdOpenedEvent(const AdEvent& e);
    void RewardedVideoAdClosedEvent(const AdEvent& e);
    void RewardedVideoAvailabilityChangedEvent(const AdEvent& e);
    void RewardedVideoAdStartedEvent(const AdEvent& e);
    void RewardedVideoAdEndedEvent(const AdEvent& e);
    void RewardedVideoAdRewardedEvent(const AdEvent& e);
    void RewardedVideoAdShowFailedEvent(const AdEvent& e);
    void RewardedVideoAdClickedEvent(const AdEvent& e);
    void OnLumoAdsReady(const AdEvent& e);
    void OnLumoAdsDidError(const AdEvent& e);
    void OnLumoAdsDidStart(const AdEvent& e);
    void OnLumoAdsDidFinish(const AdEvent& e);

    // The networks' units this mediator made (0 until made).
    AdUnit ironSourceInterstitial() const { return ironInterstitial_; }
    AdUnit ironSourceRewarded() const { return ironRewarded_; }
    AdUnit lumoInterstitial() const { return lumoVideo_; }
    AdUnit lumoRewarded() const { return lumoRewarded_; }

private:
    // The configuration reader, or null (a scene opened without it).
    static CorvaneXMLReader* config();
    // The order values at the rotations' positions now.
    float interstitialOrderValue() const;
    float rewardedOrderValue() const;
    AdNetworks& networks() const;
    AdNetwork& admob() const;
    AdNetwork& lumo() const;
    AdNetwork& ironSource() const;
    void activate(const Ref<SceneObject>& panel, bool on);
    void startLumoAds();
    void subscribeIronSource();
    void subscribeLumo();
    void subscribeInterstitial(AdUnit unit);
    void subscribeBanner(AdUnit unit);
    void logEvent(const char* handler, const AdEvent& e) const;
    void startTimer();
    bool admobThenLumoThenHouseAd();
    bool admobInterstitialReady() const;
    bool lumoInterstitialReady() const;
    bool ironSourceInterstitialReady() const;
    bool houseAdAvailable() const;
    bool admobVideoReady() const;
    bool lumoVideoReady() const;
    bool ironSourceVideoReady() const;
    void showAdmobVideo();
    void showIronSourceVideo();
    std::string rewardCaption() const;

    int timerRun_ = 0; // the countdown that is running; a stopped one sees a newer number

    // AdMob's one rewarded-video object of the process, made on first use.
    AdUnit admobVideoObject();

    AdUnit admobVideo_ = 0;
    AdUnit ironInterstitial_ = 0, ironRewarded_ = 0;
    AdUnit lumoVideo_ = 0, lumoRewarded_ = 0;
};

} // namespace ls
