#include "shell/GiftHandler.h"

#include "play/AdMediator.h"
#include "play/GameEnumsData.h"
#include "play/PageHelpers.h"
#include "play/StaticVariables.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/Tween.h>
#include <ls/UI.h>
#include <ls/services/Services.h>
#include <ls/services/UrlOpener.h>

namespace ls {

// Operations called by name after a delay.
const OpName<GiftHandler> kIsFreeCoins{"IsFreeCoins"};

namespace {

const char* const kDone = "true";

void openPage(const std::string& url) { services().urlOpener().open(url); }

std::string coinsAdded(int coins) { return std::to_string(coins) + " Coins Added Successfully."; }

} // namespace

void GiftHandler::start() {
    _instance = this;
    CheckClicks();
    pages::setText(likeText.get(), "Like and Earn " + std::to_string(fbLikeCoins) + " Coins.");
    pages::setText(shareText.get(), "Share and Earn " + std::to_string(fbShareCoins) + " Coins.");
    pages::setText(subscribeText.get(), "Subscribe and Earn " + std::to_string(subscribeCoins) + " Coins.");
    pages::setText(videoText.get(), "Watch and Earn " + std::to_string(ads::videoRewardCoins()) + " Coins.");
}

bool GiftHandler::markDone(const std::string& key) {
    PreferenceStore& prefs = engine().prefs();
    const bool first = prefs.getString(key) != kDone;
    prefs.setString(key, kDone);
    return first;
}

void GiftHandler::Gifts(const std::string& name) {
    if (name == "Like") {
        openPage(socialPageLink);
        if (markDone(GameEnumsData::isFbLike)) AdCoins(fbLikeCoins);
        CheckClicks();
    } else if (name == "Share") {
        if (markDone(GameEnumsData::isShare)) AdCoins(fbShareCoins);
        CheckClicks();
        ads::FacebookShareSDK();
    } else if (name == "Subscribe") {
        openPage(videoChannelLink);
        const bool first = markDone(GameEnumsData::isSubscribe);
        CheckClicks();
        if (first) AdCoins(subscribeCoins);
    } else if (name == "ShareMenu") {
        ads::Share();
    } else if (name == "WatchVideo") {
        isFreeCoins = true;
        invoke(kIsFreeCoins, 1);
        ads::ShowFreeGiftVideo();
    } else if (name == "FreeGiftBtn") {
        OpenGiftPopUp();
    } else if (name == "CloseBtn") {
        if (object().activeSelf()) trace().event("page_close").str("name", object().name());
        object().setActive(false);
    }
}

void GiftHandler::CheckClicks() {
    const std::pair<const std::string&, const Ref<SceneObject>&> tasks[] = {
        {GameEnumsData::isFbLike, fbLike}, {GameEnumsData::isShare, share}, {GameEnumsData::isSubscribe, Subscribe}};
    for (const auto& [key, buttonObject] : tasks) {
        SceneObject* b = buttonObject.get();
        if (!b || engine().prefs().getString(key) != kDone) continue;
        if (Button* button = b->getComponent<Button>()) button->interactable = false;
        pages::show(b->child(0));
    }
}

void GiftHandler::OpenGiftPopUp() {
    SceneObject* sheet = popup.get();
    if (!sheet) {
        logWarning("GiftHandler: no gift sheet to slide in");
        return;
    }
    // A screen element's place in its parent is its anchored position, not its transform.
    if (RectTransform* rt = sheet->getComponent<RectTransform>()) {
        Ref<RectTransform> target = rt;
        tween::value(this, rt->anchoredPosition.y, 0, 0.3f, [target](float y) {
            if (RectTransform* r = target.get()) r->anchoredPosition.y = y;
        }).ease(EaseType::linear);
    } else {
        tween::moveAxis(sheet, AxisY, 0, 0.3f).local().ease(EaseType::linear);
    }
}

void GiftHandler::AdCoins(int adcoins) {
    if (adcoins <= 0) return;
    StaticVariables::totalCoins.add(adcoins);
    ads::ShowToast(coinsAdded(adcoins));
}

void GiftHandler::VideoSuccessEvent() { AdCoins(ads::videoRewardCoins()); }

void GiftHandler::IsFreeCoins() { isFreeCoins = false; }

} // namespace ls
