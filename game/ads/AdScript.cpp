// The mediator's life: creation and start, identifiers, the banner, the AdMob load requests,
// toasts and the app pause.
#include "ads/AdScript.h"

#include "ads/AdOrder.h"
#include "play/GameEnumsData.h"
#include "promo/CorvaneXMLReader.h"
#include "promo/PrivacyPolicy.h"
#include "promo/StoreLinks.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/UI.h>
#include <ls/services/AdNetworks.h>
#include <ls/services/Services.h>

namespace ls {

CorvaneXMLReader* AdScript::config() { return CorvaneXMLReader::mee.get(); }

void AdScript::setAdtoAdDelay(int seconds) { AdtoAdDelay = seconds; }

Image* AdScript::pictureHolder(AdPictureHolder holder) {
    switch (holder) {
    case AdPictureHolder::MenuAdImage: return MenuAdImage.get();
    case AdPictureHolder::ExitAdImage: return ExitAdImage.get();
    case AdPictureHolder::MoreGamesImg1: return MoreGamesImg1.get();
    case AdPictureHolder::MoreGamesImg2: return MoreGamesImg2.get();
    }
    return nullptr;
}

float AdScript::interstitialOrderValue() const {
    const CorvaneXMLReader* reader = config();
    return orderValue(reader && reader->adsOrderData ? &*reader->adsOrderData : nullptr, GameEnumsData::adsOrder);
}

float AdScript::rewardedOrderValue() const {
    const CorvaneXMLReader* reader = config();
    return orderValue(reader && reader->rewardedAdsOrderData ? &*reader->rewardedAdsOrderData : nullptr, GameEnumsData::rewardedAdsOrder);
}

AdNetworks& AdScript::networks() const { return services().ads(); }
AdNetwork& AdScript::admob() const { return networks().admob(); }
AdNetwork& AdScript::lumo() const { return networks().lumo(); }
AdNetwork& AdScript::ironSource() const { return networks().ironSource(); }

void AdScript::activate(const Ref<SceneObject>& panel, bool on) {
    SceneObject* p = panel.get();
    if (!p || p->activeSelf() == on) return;
    p->setActive(on);
    trace().event(on ? "page" : "page_close").str("name", p->name());
}

void AdScript::awake() {
    instance = this;
    ads::registerMediator(*this, *this);
    CloseAllPopUps();
    if (PrivacyPolicy::firstTime != 1) activate(privacyPopup, true);
    gameLink = storePage(applicationId);
    activate(loadingPage, true);
    // The analytics service needs no start-up of its own here: it is ready once the platform is.
    logInfo("AdScript: analytics ready");
}

void AdScript::start() {
    isAdmobBannerAdLoaded = false;
    for (const std::string& p : identifierProblems()) logError("AdScript: " + p);
    admob().initialise("", false);
    gameName = productName;
    SetPreferenceDefaults();
    subscribeIronSource();
    InitIronSourceIds();
    admobTimer = AdtoAdDelay;
    istimerShowAd = true;
    services().analytics().progression(ProgressionStatus::Start, "AdscriptScene", "GameOpened");
}

void AdScript::onDestroy() {
    if (bannerView) admob().destroy(bannerView);
    DestroyAdmob();
    ads::unregisterMediator(*this);
}

void AdScript::onApplicationPause(bool paused) { ironSource().onPause(paused); }

void AdScript::CloseAllPopUps() {
    for (const Ref<SceneObject>* p :
         {&loadingPage, &exitPopUp, &MenuAd, &ratePopup, &sharePopup, &freeGiftPopUp, &moreGamesPopup, &internalAdPopup})
        activate(*p, false);
}

void AdScript::SetPreferenceDefaults() {
    PreferenceStore& prefs = engine().prefs();
    for (const std::string* key : {&GameEnumsData::isFbLike, &GameEnumsData::isShare, &GameEnumsData::isSubscribe})
        if (!prefs.hasKey(*key)) prefs.setString(*key, "false");
}

void AdScript::InitIronSourceIds() {
    AdNetwork& iron = ironSource();
    iron.initialise(ironSourceID, isTestingIds);
    if (!ironRewarded_) ironRewarded_ = iron.create(AdFormat::Rewarded, "DefaultRewardedVideo");
    iron.initialise(ironSourceID, isTestingIds);
    if (!ironInterstitial_) ironInterstitial_ = iron.create(AdFormat::Interstitial, "DefaultInterstitial");
    logInfo("AdScript: IronSource client-side callbacks on; advertiser id: simulated-" + ironSourceID);
    logInfo(std::string("AdScript: IronSource integration ") + (iron.checkAppKey(ironSourceID).empty() ? "valid" : "not valid"));
}

std::vector<std::string> AdScript::identifierProblems() const {
    std::vector<std::string> out;
    auto check = [&out](const char* field, const std::string& why) {
        if (!why.empty()) out.push_back(std::string(field) + ": " + why + "; that network will not fill");
    };
    check("admobID", admob().checkUnitId(admobID));
    check("admobBannerID", admob().checkUnitId(admobBannerID));
    check("admobRewardedID", admob().checkUnitId(admobRewardedID));
    check("lumoID", lumo().checkAppKey(lumoID));
    check("ironSourceID", ironSource().checkAppKey(ironSourceID));
    return out;
}

void AdScript::CheckTestIds() {
    if (!isTestingIds) return;
    admobID = testAdmobID;
    admobRewardedID = testAdmobRewardedID;
    lumoID = testLumoID;
    ironSourceID = testIronSourceID;
    ShowToast("These are all testing ids..Please turn of testing mode");
}

bool AdScript::InternetRechability() const { return services().reachability().reachable(); }

void AdScript::InitializeAllAds() {
    if (!InternetRechability()) {
        logInfo("AdScript: offline, no interstitial requested");
        return;
    }
    RequestInterstitialAds();
    admobTimer = AdtoAdDelay;
}

void AdScript::RequestInterstitialAds() {
    if (!InternetRechability() || isAdmobInterstitialAdLoaded) return;
    // The previous interstitial, if any, has been shown: its handle is dropped here and its
    // delayed destroy still disposes of it.
    interstitial = admob().create(AdFormat::Interstitial, admobID);
    subscribeInterstitial(interstitial);
    admob().load(interstitial);
    isAdmobInterstitialAdLoaded = true;
    requestOnlyOneTime = true;
}

AdUnit AdScript::admobVideoObject() {
    if (!admobVideo_) admobVideo_ = admob().create(AdFormat::Rewarded, admobRewardedID);
    return admobVideo_;
}

void AdScript::RequestRewardBasedVideo() {
    if (admobRewardedAdRequested) return;
    admob().load(admobVideoObject(), admobRewardedID);
    admobRewardedAdRequested = true;
}

void AdScript::RequestBannerAd() {
    const CorvaneXMLReader* reader = config();
    if (!reader || reader->bannerAdsActive == 0 || !InternetRechability()) return;
    if (isAdmobBannerAdLoaded) return;
    bannerView = admob().create(AdFormat::Banner, admobBannerID);
    subscribeBanner(bannerView);
    admob().load(bannerView);
    HideBannerAd();
    isAdmobBannerAdLoaded = true;
}

void AdScript::ShowBannerBottom() {
    if (isAdmobBannerAdLoaded) {
        if (bannerView) admob().show(bannerView);
    } else {
        RequestBannerAd();
    }
}

void AdScript::HideBannerAd() {
    if (bannerView) admob().hide(bannerView);
}

void AdScript::DestroyAdmobBannerAd() {
    if (bannerView) admob().destroy(bannerView);
}

void AdScript::DestroyAdmob() {
    if (interstitial) admob().destroy(interstitial);
}

void AdScript::ShowToast(const std::string& text) { ads::ShowToast(text); }

std::string AdScript::storePage(const std::string& package) const { return storeDetailsPage(storeHost, package); }

std::string AdScript::developerPage(const std::string& publisher) const { return storeDeveloperPage(storeHost, publisher); }

} // namespace ls
