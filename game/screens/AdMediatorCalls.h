#pragma once
// The screens' calls into the ad mediator. Each goes through the mediator's instance and is
// skipped while there is none; the mediator is not in the game yet, so every call but the
// toast does nothing for now. Toasts go straight to the platform's toast service.
#include "game/play/SceneFlags.h"

#include <ls/services/Services.h>

#include <optional>
#include <string>

namespace ls::ads {

// True once the mediator's instance exists.
inline bool mediatorExists() { return false; }

// The page action of every screen (page and level number).
inline void RunActions(myPage page, int level) {
    if (!mediatorExists()) return;
    (void)page;
    (void)level;
}

// Asks for a rewarded video; the reward dispatch pays the pending-reward flags still set.
inline void ShowRewardedVideo() {
    if (!mediatorExists()) return;
}

inline void HideBannerAd() {
    if (!mediatorExists()) return;
}

// The publisher account of the mediator (0 or 1); none without the mediator.
inline std::optional<int> account() { return std::nullopt; }

inline void ShowToast(const std::string& text) { services().toasts().show(text); }

} // namespace ls::ads
