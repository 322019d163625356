#include "promo/InternalAdHandler.h"

#include "play/AdMediator.h"
#include "play/GameEnumsData.h"
#include "promo/CorvaneXMLReader.h"
#include "promo/PromoActions.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>
#include <ls/services/Services.h>

#include <algorithm>

namespace ls {

namespace {
constexpr int kStoreSlots = 16;
}

void InternalAdHandler::awake() {
    instance = this;
    normalScale_ = object().localScale();
    if (SceneObject* c = closeBtn.get()) closeBtnScale_ = c->localScale();
}

void InternalAdHandler::onEnable() {
    ChoosePicture();
    Image* background = imageOf(bg);
    setOpacity(background, 0);
    // Both scale-ins start from the panel's own sizes, whatever an earlier showing left.
    object().setLocalScale(normalScale_);
    tween::scale(&object(), Vec3(0), 0.5f).from().ease(EaseType::easeOutBack);
    if (SceneObject* c = closeBtn.get()) {
        c->setLocalScale(closeBtnScale_);
        tween::scale(c, Vec3(0), 0.5f).from().delay(2).ease(EaseType::easeOutBack);
    }
    bgFade_ = fadeOpacity(*this, background, 1, 1, true);
}

void InternalAdHandler::onDisable() {
    tween::stop(&object());
    if (SceneObject* c = closeBtn.get()) tween::stop(c);
    if (bgFade_) engine().tweens().stop(bgFade_);
    bgFade_ = 0;
}

bool InternalAdHandler::documentMode() const {
    const CorvaneXMLReader* r = CorvaneXMLReader::mee.get();
    return r && r->InternalAdsShowFromXML != 0;
}

void InternalAdHandler::ChoosePicture() {
    const int n = static_cast<int>(internalAdSprites.size());
    if (n == 0) {
        logWarning("house ad: no pictures to choose from");
        return;
    }
    if (documentMode()) chooseByDocument(n);
    else chooseAtRandom(n);
}

void InternalAdHandler::chooseAtRandom(int n) {
    if (static_cast<int>(showIndexList.size()) >= n) showIndexList.clear();
    auto shown = [this](int i) { return std::find(showIndexList.begin(), showIndexList.end(), i) != showIndexList.end(); };
    // A value left from another list (or none drawn yet) still counts as a draw.
    if (internalAdIndex < 0 || internalAdIndex >= n) internalAdIndex = 0;
    while (shown(internalAdIndex)) internalAdIndex = engine().random().range(0, n);
    // This game's own picture is skipped for the next one; past the last picture the next one
    // is the first.
    if (internalAdIndex == currentGameIndex) internalAdIndex = (internalAdIndex + 1) % n;
    show(internalAdIndex);
    showIndexList.push_back(internalAdIndex);
}

void InternalAdHandler::chooseByDocument(int n) {
    const CorvaneXMLReader* r = CorvaneXMLReader::mee.get();
    const int position = GameEnumsData::internalAdsOrder;
    const bool listed = r->internalAdsOrderData && position >= 0 && position < static_cast<int>(r->internalAdsOrderData->size());
    if (listed) {
        currentXmlIndex = (*r->internalAdsOrderData)[static_cast<size_t>(position)];
        if (currentXmlIndex == currentGameIndex) currentXmlIndex += 1;
    }
    if (listed && validIndex(currentXmlIndex)) {
        show(currentXmlIndex);
    } else {
        // A value that names no picture, a position past the list's end, or no list.
        if (internalAdIndex < 0 || internalAdIndex >= n) internalAdIndex = 0;
        currentXmlIndex = internalAdIndex;
        show(currentXmlIndex);
        if (++internalAdIndex >= n) internalAdIndex = 0;
    }
    // With N pictures the position runs 0 to N.
    if (++GameEnumsData::internalAdsOrder > n) GameEnumsData::internalAdsOrder = 0;
}

bool InternalAdHandler::validIndex(int i) const {
    return i >= 0 && i < static_cast<int>(internalAdSprites.size()) && i < static_cast<int>(motivationsTextStr.size());
}

void InternalAdHandler::show(int i) {
    if (i < 0 || i >= static_cast<int>(internalAdSprites.size())) return;
    if (Image* img = internalAd.get()) img->sprite = internalAdSprites[static_cast<size_t>(i)];
    if (Text* t = motivationalText.get())
        t->text = i < static_cast<int>(motivationsTextStr.size()) ? motivationsTextStr[static_cast<size_t>(i)] : "";
}

int InternalAdHandler::shownIndex() const { return documentMode() ? currentXmlIndex : internalAdIndex; }

void InternalAdHandler::AdClick() {
    const int index = shownIndex();
    services().analytics().progression(ProgressionStatus::Complete, "My_InternalAdClicked" + std::to_string(index));
    if (index < 0 || index >= kStoreSlots) return;
    const std::string package = index < static_cast<int>(slotPackages.size()) ? slotPackages[static_cast<size_t>(index)] : "";
    if (package.empty()) {
        logWarning("house ad: slot " + std::to_string(index) + " has no store package");
        return;
    }
    openAddress("house ad " + std::to_string(index), ads::storePage(package));
}

void InternalAdHandler::CloseAd() { closePanel(object()); }

} // namespace ls
