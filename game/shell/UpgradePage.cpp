#include "shell/UpgradePage.h"

#include "play/AdMediator.h"
#include "play/PageHelpers.h"
#include "play/StaticVariables.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>

#include <string>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<UpgradePage> kIsFreeCoins{"IsFreeCoins"};

namespace {

void setShown(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.get()) obj->setActive(on);
}

} // namespace

void UpgradePage::awake() { _instance = this; }

void UpgradePage::storeList() { engine().prefs().setIntArray("unlockedX", gunCostArray); }

void UpgradePage::start() {
    isUpgrade = true;
    UpdateCoinText();
    setShown(loading, false);
    gunIndex = StaticVariables::CurrentGun;
    if (gunIndex < 0 || gunIndex > lastIndex()) {
        logError("UpgradePage: equipped gun " + std::to_string(gunIndex) + " has no display object; showing gun 0");
        gunIndex = 0;
    }

    if (StaticVariables::runOnce == 0) {
        storeList();
        StaticVariables::runOnce = 1;
    } else {
        // Guns added since the list was stored keep their scene prices.
        const std::vector<int> stored = engine().prefs().getIntArray("unlockedX");
        for (size_t i = 0; i < stored.size() && i < gunCostArray.size(); ++i) gunCostArray[i] = stored[i];
    }
    if (gunIndex < static_cast<int>(gunCostArray.size())) gunCostArray[static_cast<size_t>(gunIndex)] = 0;
    storeList();

    for (auto& g : myGuns) setShown(g, false);
    if (gunIndex <= lastIndex()) setShown(myGuns[static_cast<size_t>(gunIndex)], true);
    setShown(buyBtn, false);

    ads::RunActions(myPage::upgrade, 1);
    ads::HideBannerAd();
    GunUnlockCheck(gunIndex);
}

// A gun without a price entry counts as owned, which agrees with the cost of 0 that CheckBuyBtn
// gives it. Exactly one of the two buttons is shown.
bool UpgradePage::GunUnlockCheck(int _index) {
    const bool owned = _index < 0 || _index >= static_cast<int>(gunCostArray.size()) || gunCostArray[static_cast<size_t>(_index)] == 0;
    setShown(selectBtn, owned);
    setShown(buyBtn, !owned);
    return owned;
}

void UpgradePage::NextClick() {
    setShown(previousBtn, true);
    // At the last gun nothing moves. With 3 guns, going from 1 to 2 shows gun 2, hides gun 1 and
    // hides the next button.
    if (gunIndex >= lastIndex()) return;
    ++gunIndex;
    setShown(myGuns[static_cast<size_t>(gunIndex)], true);
    setShown(myGuns[static_cast<size_t>(gunIndex - 1)], false);
    if (gunIndex == lastIndex()) setShown(nextBtn, false);
    CheckBuyBtn();
}

void UpgradePage::PreviousClick() {
    setShown(nextBtn, true);
    if (gunIndex <= 0) return;
    --gunIndex;
    setShown(myGuns[static_cast<size_t>(gunIndex)], true);
    setShown(myGuns[static_cast<size_t>(gunIndex + 1)], false);
    if (gunIndex == 0) setShown(previousBtn, false);
    CheckBuyBtn();
}

void UpgradePage::CheckBuyBtn() {
    gunCost = gunIndex >= 0 && gunIndex < static_cast<int>(gunCostArray.size()) ? gunCostArray[static_cast<size_t>(gunIndex)] : 0;
    pages::setText(priceText.get(), std::to_string(gunCost));
    GunUnlockCheck(gunIndex);
}

void UpgradePage::PurchaseClicked() { BuyClick(gunIndex); }

void UpgradePage::BuyClick(int _index) {
    // The charge is gunCost, the price last read by CheckBuyBtn, so _index should be the gun on
    // show. A balance equal to the price is enough: 500 coins buy a gun for 500 and leave 0.
    if (StaticVariables::totalCoins < gunCost) return;
    StaticVariables::totalCoins = StaticVariables::totalCoins - gunCost;
    UpdateCoinText();
    if (_index >= 0 && _index < static_cast<int>(gunCostArray.size())) gunCostArray[static_cast<size_t>(_index)] = 0;
    storeList();
    GunUnlockCheck(_index);
}

void UpgradePage::SelectClick() {
    StaticVariables::CurrentGun = gunIndex;
    OpenLoading();
}

void UpgradePage::OpenLoading() {
    StaticVariables::loadScene = "Menu";
    engine().loadScene("LoadingScene");
}

void UpgradePage::UpdateCoinText() { pages::setText(totalCoinsText.get(), std::to_string(StaticVariables::totalCoins.get())); }

void UpgradePage::WatchVideo() {
    pages::askRewardedVideo(*this, isFreeCoins, kIsFreeCoins);
    pages::playEffect(7);
}

void UpgradePage::IsFreeCoins() { isFreeCoins = false; }

void UpgradePage::VideoSuccessEvent() {
    StaticVariables::totalCoins.add(100);
    UpdateCoinText();
    ads::ShowToast("100 Coins Added Successfully.");
}

} // namespace ls
