// Rewarded videos: the rotation over the configured order, the three chains with their toasts
// and AdMob reloads, and the success that hands over to the reward dispatch.
#include "ads/AdScript.h"

#include "ads/AdOrder.h"
#include "ads/RewardSuccessEvents.h"
#include "play/GameEnumsData.h"
#include "promo/CorvaneXMLReader.h"

#include <ls/Log.h>
#include <ls/Trace.h>
#include <ls/services/AdNetworks.h>

namespace ls {

namespace {
const char* const kNotReadyTryAgain = "Ads are not ready to show.Please try again.";
const char* const kNotReadyTapAgain = "Ads are not ready. Please Tap again.";
} // namespace

bool AdScript::admobVideoReady() const { return rewardBasedVideo && admob().isReady(rewardBasedVideo); }
bool AdScript::lumoVideoReady() const { return lumoRewarded_ && lumo().isReady(lumoRewarded_); }
bool AdScript::ironSourceVideoReady() const { return ironRewarded_ && ironSource().isReady(ironRewarded_); }

std::string AdScript::rewardCaption() const {
    const std::string earns = RewardSuccessEvents::pendingRewards();
    return earns.empty() ? "Watch the video to the end" : "Watch to the end to earn: " + earns;
}

void AdScript::showAdmobVideo() { admob().show(rewardBasedVideo, rewardCaption()); }
void AdScript::showIronSourceVideo() { ironSource().show(ironRewarded_, rewardCaption()); }

void AdScript::ShowLumoRewardedAd() {
    if (lumoRewarded_) lumo().show(lumoRewarded_, rewardCaption());
}

void AdScript::ShowAdmobRewardedAd() {
    if (admobVideoReady()) showAdmobVideo();
}

void AdScript::ShowRewardedVideo() {
    const float v = rewardedOrderValue();
    trace().event("rewarded_request").integer("position", GameEnumsData::rewardedAdsOrder).num("order", v);
    if (v == 0) Priority_Admob_Reward();
    else if (v == 1) Priority_Lumo_Reward();
    else if (v == 2) Priority_IronSource_Reward();
    GameEnumsData::rewardedAdsOrder += 1;
    if (GameEnumsData::rewardedAdsOrder >= 3) GameEnumsData::rewardedAdsOrder = 0;
}

void AdScript::Priority_Admob_Reward() {
    if (rewardBasedVideo && admobVideoReady()) {
        showAdmobVideo();
        return;
    }
    if (lumoVideoReady()) {
        ShowLumoRewardedAd();
        return;
    }
    if (ironSourceVideoReady()) {
        showIronSourceVideo();
        return;
    }
    RequestRewardBasedVideo();
    ShowToast(kNotReadyTryAgain);
}

void AdScript::Priority_Lumo_Reward() {
    if (lumoVideoReady()) {
        ShowLumoRewardedAd();
        return;
    }
    if (rewardBasedVideo && admobVideoReady()) {
        showAdmobVideo();
        return;
    }
    RequestRewardBasedVideo();
    if (ironSourceVideoReady()) showIronSourceVideo();
    else ShowToast(kNotReadyTapAgain);
}

void AdScript::Priority_IronSource_Reward() {
    if (ironSourceVideoReady()) {
        showIronSourceVideo();
        return;
    }
    if (rewardBasedVideo) {
        if (admobVideoReady()) {
            showAdmobVideo();
            return;
        }
        if (lumoVideoReady()) {
            ShowLumoRewardedAd();
            return;
        }
        RequestRewardBasedVideo();
        if (ironSourceVideoReady()) showIronSourceVideo();
        else ShowToast(kNotReadyTapAgain);
        return;
    }
    if (ironSourceVideoReady()) showIronSourceVideo();
}

void AdScript::VideoSuccessEvent() {
    if (RewardSuccessEvents* dispatch = RewardSuccessEvents::instance.get()) dispatch->Video_SuccessEvent();
    else logError("AdScript: a rewarded video was watched but the reward dispatch is not there");
    if (!admobRewardedAdRequested) RequestRewardBasedVideo();
}

} // namespace ls
