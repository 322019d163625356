// The mediator's network event handlers and their subscriptions. Most only log; the rewarded
// ones pay through VideoSuccessEvent, and an AdMob rewarded close requests the next video. No
// load failure requests again by itself.
#include "ads/AdScript.h"

#include <ls/Log.h>
#include <ls/services/AdNetworks.h>

#include <functional>
#include <map>

namespace ls {

namespace {

using Handler = void (AdScript::*)(const AdEvent&);

// Calls the handler listed for the event's name, if any.
AdListener route(AdScript* self, std::map<std::string, std::vector<Handler>> table) {
    Ref<AdScript> ref = self;
    return [ref, table = std::move(table)](const AdEvent& e) {
        AdScript* s = ref.get();
        if (!s) return;
        auto it = table.find(e.name);
        if (it == table.end()) return;
        for (Handler h : it->second) (s->*h)(e);
    };
}

} // namespace

void AdScript::logEvent(const char* handler, const AdEvent& e) const {
    std::string line = std::string("AdScript: ") + handler + " (" + e.network + " " + adFormatName(e.format) + " " + e.unitId + ")";
    if (!e.message.empty()) line += ": " + e.message;
    logInfo(line);
}

void AdScript::subscribeInterstitial(AdUnit unit) {
    admob().subscribe(unit, route(this, {{"loaded", {&AdScript::HandleOnAdLoaded}},
                                         {"failedToLoad", {&AdScript::HandleOnAdFailedToLoad}},
                                         {"opening", {&AdScript::HandleOnAdOpened}},
                                         {"closed", {&AdScript::HandleOnAdClosed}},
                                         {"leavingApplication", {&AdScript::HandleOnAdLeavingApplication}}}));
    // The closed event a second time, to a second handler.
    admob().subscribe(unit, route(this, {{"closed", {&AdScript::Interstitial_OnAdClosed}}}));
}

void AdScript::subscribeBanner(AdUnit unit) {
    admob().subscribe(unit, route(this, {{"loaded", {&AdScript::HandleOnBannerAdLoaded}},
                                         {"failedToLoad", {&AdScript::HandleOnBannerAdFailedToLoad}},
                                         {"opening", {&AdScript::HandleOnBannerAdOpened}},
                                         {"closed", {&AdScript::HandleOnBannerAdClosed}},
                                         {"leavingApplication", {&AdScript::HandleOnBannerAdLeavingApplication}}}));
}

void AdScript::InitializeRewardedAdEvents() {
    rewardBasedVideo = admobVideoObject();
    admob().subscribe(rewardBasedVideo, route(this, {{"loaded", {&AdScript::HandleRewardBasedVideoLoaded}},
                                                     {"failedToLoad", {&AdScript::HandleRewardBasedVideoFailedToLoad}},
                                                     {"opening", {&AdScript::HandleRewardBasedVideoOpened}},
                                                     {"started", {&AdScript::HandleRewardBasedVideoStarted}},
                                                     {"rewarded", {&AdScript::HandleRewardBasedVideoRewarded}},
                                                     {"closed", {&AdScript::HandleRewardBasedVideoClosed}},
                                                     {"leavingApplication", {&AdScript::HandleRewardBasedVideoLeftApplication}}}));
}

// IronSource reports every unit to one listener: its events are told apart by format.
void AdScript::subscribeIronSource() {
    AdListener interstitials = route(this, {{"ready", {&AdScript::InterstitialAdReadyEvent}},
                                            {"loadFailed", {&AdScript::InterstitialAdLoadFailedEvent}},
                                            {"showSucceeded", {&AdScript::InterstitialAdShowSucceededEvent}},
                                            {"showFailed", {&AdScript::InterstitialAdShowFailedEvent}},
                                            {"clicked", {&AdScript::InterstitialAdClickedEvent}},
                                            {"opened", {&AdScript::InterstitialAdOpenedEvent}},
                                            {"closed", {&AdScript::InterstitialAdClosedEvent}}});
    AdListener videos = route(this, {{"opened", {&AdScript::RewardedVideoAdOpenedEvent}},
                                     {"closed", {&AdScript::RewardedVideoAdClosedEvent}},
                                     {"availabilityChanged", {&AdScript::RewardedVideoAvailabilityChangedEvent}},
                                     {"started", {&AdScript::RewardedVideoAdStartedEvent}},
                                     {"ended", {&AdScript::RewardedVideoAdEndedEvent}},
                                     {"rewarded", {&AdScript::RewardedVideoAdRewardedEvent}},
                                     {"showFailed", {&AdScript::RewardedVideoAdShowFailedEvent}},
                                     {"clicked", {&AdScript::RewardedVideoAdClickedEvent}}});
    ironSource().subscribe(0, [interstitials, videos](const AdEvent& e) {
        if (e.format == AdFormat::Rewarded) videos(e);
        else interstitials(e);
    });
}

void AdScript::subscribeLumo() {
    lumo().subscribe(0, route(this, {{"ready", {&AdScript::OnLumoAdsReady}},
                                     {"error", {&AdScript::OnLumoAdsDidError}},
                                     {"start", {&AdScript::OnLumoAdsDidStart}},
                                     {"finish", {&AdScript::OnLumoAdsDidFinish}}}));
}

void AdScript::HandleOnAdLoaded(const AdEvent& e) { logEvent("HandleOnAdLoaded", e); }
void AdScript::HandleOnAdFailedToLoad(const AdEvent& e) { logEvent("HandleOnAdFailedToLoad", e); }
void AdScript::HandleOnAdOpened(const AdEvent& e) { logEvent("HandleOnAdOpened", e); }
void AdScript::HandleOnAdClosed(const AdEvent& e) { logEvent("HandleOnAdClosed", e); }
void AdScript::Interstitial_OnAdClosed(const AdEvent& e) { logEvent("Interstitial_OnAdClosed", e); }
void AdScript::HandleOnAdLeavingApplication(const AdEvent& e) { logEvent("HandleOnAdLeavingApplication", e); }

void AdScript::HandleOnBannerAdLoaded(const AdEvent& e) { logEvent("HandleOnBannerAdLoaded", e); }
void AdScript::HandleOnBannerAdFailedToLoad(const AdEvent& e) { logEvent("HandleOnBannerAdFailedToLoad", e); }
void AdScript::HandleOnBannerAdOpened(const AdEvent& e) { logEvent("HandleOnBannerAdOpened", e); }
void AdScript::HandleOnBannerAdClosed(const AdEvent& e) { logEvent("HandleOnBannerAdClosed", e); }
void AdScript::HandleOnBannerAdLeavingApplication(const AdEvent& e) { logEvent("HandleOnBannerAdLeavingApplication", e); }

void AdScript::HandleRewardBasedVideoLoaded(const AdEvent& e) { logEvent("HandleRewardBasedVideoLoaded", e); }
void AdScript::HandleRewardBasedVideoFailedToLoad(const AdEvent& e) { logEvent("HandleRewardBasedVideoFailedToLoad", e); }
void AdScript::HandleRewardBasedVideoOpened(const AdEvent& e) { logEvent("HandleRewardBasedVideoOpened", e); }
void AdScript::HandleRewardBasedVideoStarted(const AdEvent& e) { logEvent("HandleRewardBasedVideoStarted", e); }
void AdScript::HandleRewardBasedVideoLeftApplication(const AdEvent& e) { logEvent("HandleRewardBasedVideoLeftApplication", e); }

void AdScript::HandleRewardBasedVideoRewarded(const AdEvent& e) {
    logInfo("AdScript: HandleRewardBasedVideoRewarded: " + e.message + " " + Value(e.amount).dump());
    VideoSuccessEvent();
}

void AdScript::HandleRewardBasedVideoClosed(const AdEvent& e) {
    logEvent("HandleRewardBasedVideoClosed", e);
    admobRewardedAdRequested = false;
    RequestRewardBasedVideo();
}

void AdScript::InterstitialAdReadyEvent(const AdEvent& e) { logEvent("InterstitialAdReadyEvent", e); }
void AdScript::InterstitialAdLoadFailedEvent(const AdEvent& e) { logEvent("InterstitialAdLoadFailedEvent", e); }
void AdScript::InterstitialAdShowSucceededEvent(const AdEvent& e) { logEvent("InterstitialAdShowSucceededEvent", e); }
void AdScript::InterstitialAdShowFailedEvent(const AdEvent& e) { logEvent("InterstitialAdShowFailedEvent", e); }
void AdScript::InterstitialAdClickedEvent(const AdEvent& e) { logEvent("InterstitialAdClickedEvent", e); }
void AdScript::InterstitialAdOpenedEvent(const AdEvent& e) { logEvent("InterstitialAdOpenedEvent", e); }
void AdScript::InterstitialAdClosedEvent(const AdEvent& e) { logEvent("InterstitialAdClosedEvent", e); }

void AdScript::RewardedVideoAdOpenedEvent(const AdEvent& e) { logEvent("RewardedVideoAdOpenedEvent", e); }
void AdScript::RewardedVideoAdClosedEvent(const AdEvent& e) { logEvent("RewardedVideoAdClosedEvent", e); }
void AdScript::RewardedVideoAvailabilityChangedEvent(const AdEvent& e) {
    logInfo(std::string("AdScript: RewardedVideoAvailabilityChangedEvent: ") + (e.available ? "available" : "not available"));
}
void AdScript::RewardedVideoAdStartedEvent(const AdEvent& e) { logEvent("RewardedVideoAdStartedEvent", e); }
void AdScript::RewardedVideoAdEndedEvent(const AdEvent& e) { logEvent("RewardedVideoAdEndedEvent", e); }

void AdScript::RewardedVideoAdRewardedEvent(const AdEvent& e) {
    logInfo("AdScript: RewardedVideoAdRewardedEvent: " + Value(e.amount).dump() + " " + e.message);
    VideoSuccessEvent();
}

void AdScript::RewardedVideoAdShowFailedEvent(const AdEvent& e) {
    logInfo("AdScript: RewardedVideoAdShowFailedEvent: " + std::to_string(e.code) + " " + e.message);
}
void AdScript::RewardedVideoAdClickedEvent(const AdEvent& e) { logEvent("RewardedVideoAdClickedEvent", e); }

void AdScript::OnLumoAdsReady(const AdEvent&) {}
void AdScript::OnLumoAdsDidError(const AdEvent&) {}
void AdScript::OnLumoAdsDidStart(const AdEvent&) {}

void AdScript::OnLumoAdsDidFinish(const AdEvent& e) {
    if (e.outcome != AdOutcome::Watched) return;
    if (e.unitId == lumoRewardedVideoAd) VideoSuccessEvent();
    else if (e.unitId == lumoVideoAd) logInfo("AdScript: Lumo Ads video watched to the end");
}

} // namespace ls
