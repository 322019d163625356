// Interstitial chances: the gate and its countdown, the per-run chance counter, the rotation
// over the configured order and the four chains that pick a network or the house ad.
#include "ads/AdScript.h"

#include "ads/AdOrder.h"
#include "play/GameEnumsData.h"
#include "promo/CorvaneXMLReader.h"

#include <ls/Log.h>
#include <ls/Routine.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/services/AdNetworks.h>

namespace ls {

namespace {

const OpName<AdScript> kLoadIronSourceAd{"LoadIronSourceAd"};
const OpName<AdScript> kRequestInterstitialAds{"RequestInterstitialAds"};

// One second of the gate's countdown; the next second is a fresh routine.
Routine countdown(AdScript* self, int run, std::function<void(AdScript*, int)> tick) {
    co_await WaitSeconds{1};
    tick(self, run);
}

Routine houseAdAfter(AdScript* self, float delay) {
    co_await WaitSeconds{delay};
    if (SceneObject* popup = self->internalAdPopup.get(); popup && !popup->activeSelf()) {
        popup->setActive(true);
        trace().event("page").str("name", popup->name());
    }
}

} // namespace

bool AdScript::admobInterstitialReady() const { return interstitial && admob().isReady(interstitial); }
bool AdScript::lumoInterstitialReady() const { return lumoVideo_ && lumo().isReady(lumoVideo_); }
bool AdScript::ironSourceInterstitialReady() const { return ironInterstitial_ && ironSource().isReady(ironInterstitial_); }

bool AdScript::houseAdAvailable() const {
    const CorvaneXMLReader* reader = config();
    return reader && reader->internalAdsActive == 1;
}

void AdScript::ShowAd() {
    if (!InternetRechability() || GameEnumsData::showAdFromIndex < showAdFrom_Index) {
        ++GameEnumsData::showAdFromIndex;
        trace().event("ad_chance").str("taken", "skipped").integer("counter", GameEnumsData::showAdFromIndex);
        return;
    }
    if (!istimerShowAd) {
        trace().event("ad_chance").str("taken", "gate closed");
        return;
    }
    istimerShowAd = false;
    startTimer();
    const float v = interstitialOrderValue();
    trace().event("ad_chance").str("taken", "yes").integer("position", GameEnumsData::adsOrder).num("order", v);
    if (v == 0) Priority_Admob();
    else if (v == 1) Priority_Lumo();
    else if (v == 2) Priority_IronSourceAds();
    else if (v == 3) Priority_InternalAds();
    GameEnumsData::adsOrder += 1;
    if (GameEnumsData::adsOrder > 3) GameEnumsData::adsOrder = 0;
}

// The gate reopens admobTimer seconds after it closed (at least 1 s), counted in game time.
void AdScript::startTimer() {
    startRoutine(countdown(this, timerRun_, [](AdScript* self, int run) {
        if (run != self->timerRun_) return; // stopped
        self->admobTimer -= 1;
        if (self->admobTimer <= 0) {
            self->istimerShowAd = true;
            self->admobTimer = self->AdtoAdDelay;
            ++self->timerRun_; // stops every countdown still running
        } else {
            self->startTimer();
        }
    }));
}

// With an AdMob interstitial requested in the run: AdMob, else Lumo Ads, else the house ad after
// 1 s. True when AdMob showed.
bool AdScript::admobThenLumoThenHouseAd() {
    if (admobInterstitialReady()) {
        ShowAdmobAdd();
        return true;
    }
    if (lumoInterstitialReady()) ShowLumoAd();
    else if (houseAdAvailable()) ShowInternalAd(1);
    return false;
}

void AdScript::Priority_Admob() {
    if (interstitial) {
        if (admobThenLumoThenHouseAd() && !lumoInterstitialReady()) {
            LoadIronSourceAd();
            invoke(kLoadIronSourceAd, AdtoAdDelay / 2);
        }
        return;
    }
    invoke(kRequestInterstitialAds, AdtoAdDelay / 1.4);
    if (lumoInterstitialReady()) {
        ShowLumoAd();
        return;
    }
    if (ironSourceInterstitialReady()) {
        ShowIronSourceAd();
        return;
    }
    LoadIronSourceAd();
    if (houseAdAvailable()) ShowInternalAd(2);
}

void AdScript::Priority_Lumo() {
    if (lumoInterstitialReady()) {
        ShowLumoAd();
        return;
    }
    if (ironSourceInterstitialReady()) {
        ShowIronSourceAd();
        shownIronSourceAlterToLumo = true;
        invoke(kRequestInterstitialAds, AdtoAdDelay / 2);
        return;
    }
    if (houseAdAvailable()) ShowInternalAd(0);
}

void AdScript::Priority_IronSourceAds() {
    if (ironSourceInterstitialReady() && !shownIronSourceAlterToLumo) {
        ShowIronSourceAd();
        const CorvaneXMLReader* reader = config();
        if (!reader || reader->internalAdsActive == 0) invoke(kRequestInterstitialAds, AdtoAdDelay / 2);
        return;
    }
    shownIronSourceAlterToLumo = false;
    if (interstitial) admobThenLumoThenHouseAd();
    else if (houseAdAvailable()) ShowInternalAd(1);
}

void AdScript::Priority_InternalAds() {
    if (houseAdAvailable()) {
        ShowInternalAd(1);
        return;
    }
    if (interstitial && admobInterstitialReady()) {
        ShowAdmobAdd();
        return;
    }
    if (lumoInterstitialReady()) ShowLumoAd();
}

void AdScript::ShowAdmobAdd() {
    // The delayed destroy is tied to the interstitial shown now: a request made in the next
    // 10 s replaces `interstitial`, and that newer one must stay.
    const AdUnit shown = interstitial;
    admob().show(shown);
    Ref<AdScript> self = this;
    invoke(
        [self, shown] {
            if (AdScript* s = self.get()) s->admob().destroy(shown);
        },
        10);
    isAdmobInterstitialAdLoaded = false;
}

void AdScript::ShowLumoAd() {
    if (lumoVideo_) lumo().show(lumoVideo_);
}

void AdScript::ShowIronSourceAd() {
    if (ironInterstitial_) ironSource().show(ironInterstitial_);
    isIronSourceAdLoaded = false;
}

void AdScript::LoadIronSourceAd() {
    if (isIronSourceAdLoaded) return;
    if (ironInterstitial_) ironSource().load(ironInterstitial_);
    isIronSourceAdLoaded = true;
}

void AdScript::ShowInternalAd(float delay) { startRoutine(houseAdAfter(this, delay)); }

} // namespace ls
