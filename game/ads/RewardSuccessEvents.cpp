#include "ads/RewardSuccessEvents.h"

#include "play/SceneFlags.h"
#include "screens/ExtraBulletsPopup.h"
#include "screens/LevelComplete.h"
#include "screens/LevelFail.h"
#include "screens/Pause.h"
#include "shell/UpgradePage.h"

#include <ls/Log.h>
#include <ls/Trace.h>

namespace ls {

namespace {

// Calls `success` on the owner's published instance; an owner that is gone is logged.
template <class T, class F>
void pay(const char* flag, const Ref<T>& owner, F success) {
    trace().event("reward").str("flag", flag);
    if (T* o = owner.get()) (o->*success)();
    else logWarning(std::string("RewardSuccessEvents: ") + flag + " is set but its screen is gone; nothing paid");
}

} // namespace

void RewardSuccessEvents::awake() { instance = this; }

void RewardSuccessEvents::Video_SuccessEvent() {
    if (LevelCompleteFlags::isFreeCoins) pay("LevelComplete.isFreeCoins", LevelComplete::instance, &LevelComplete::VideoSuccessEvent);
    if (UpgradePageFlags::isFreeCoins) pay("UpgradePage.isFreeCoins", UpgradePage::_instance, &UpgradePage::VideoSuccessEvent);
    if (LevelFailFlags::isSkipLevel) pay("LevelFail.isSkipLevel", LevelFail::instance, &LevelFail::SkipLevelSuccess);
    if (ExtraBulletsPopupFlags::isExtraBullet)
        pay("ExtraBulletsPopup.isExtraBullet", ExtraBulletsPopup::instance, &ExtraBulletsPopup::Success);
    if (PauseFlags::isSkipLevel) pay("Pause.isSkipLevel", Pause::instance, &Pause::SkipLevelSuccess);
}

std::string RewardSuccessEvents::pendingRewards() {
    std::string out;
    auto add = [&out](bool on, const char* what) {
        if (on) out += (out.empty() ? "" : " and ") + std::string(what);
    };
    add(LevelCompleteFlags::isFreeCoins, "100 Coins");
    add(UpgradePageFlags::isFreeCoins, "100 Coins");
    add(LevelFailFlags::isSkipLevel, "a skipped level");
    add(ExtraBulletsPopupFlags::isExtraBullet, "2 more bullets");
    add(PauseFlags::isSkipLevel, "a skipped level");
    return out;
}

} // namespace ls
