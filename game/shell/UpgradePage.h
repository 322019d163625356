#pragma once
// The gun shop: pages through the guns, buys a gun with coins, equips an owned gun and goes
// back to the menu through the loading scene. Ownership is a price list stored under
// "unlockedX": an owned gun's entry is 0.
#include "play/SceneFlags.h"

#include <ls/Component.h>
#include <ls/Ref.h>

#include <vector>

namespace ls {

class SceneObject;
class Text;

class UpgradePage : public Component, public UpgradePageFlags {
public:
    static inline Ref<UpgradePage> _instance;

    std::vector<Ref<SceneObject>> myGuns;
    int gunIndex = 0;
    Ref<SceneObject> nextBtn, previousBtn, selectBtn, buyBtn;
    Ref<Text> priceText;
    int gunCost = 0;
    std::vector<int> gunCostArray;
    Ref<Text> totalCoinsText;
    Ref<SceneObject> loading;

    void awake() override;
    void start() override;

    void NextClick();
    void PreviousClick();
    void CheckBuyBtn();
    bool GunUnlockCheck(int _index);
    void PurchaseClicked();
    void BuyClick(int _index);
    void SelectClick();
    void OpenLoading();
    void UpdateCoinText();
    void WatchVideo();
    void IsFreeCoins();
    void VideoSuccessEvent();

private:
    void storeList();
    int lastIndex() const { return static_cast<int>(myGuns.size()) - 1; }
};

} // namespace ls
