#pragma once
// The statics that the menu, the gun shop, the level pages and the free-gift panel share with
// the level controller across scene loads. Each screen class derives from its struct and so owns
// the statics under its own name (ScreenManager::isMainMenu is ScreenManagerFlags::isMainMenu);
// the level controller, which sits below the screens, reads and clears them through the structs.
#include "play/PrefInt.h"

namespace ls {

struct ScreenManagerFlags {
    static inline bool isMainMenu = false; // set the first time the menu scene starts; never cleared
};

struct UpgradePageFlags {
    static inline bool isUpgrade = false;   // set when the shop starts; cleared by the next menu start
    static inline bool isFreeCoins = false; // a free-coins video is pending
};

struct LevelSelectionHandlerFlags {
    static inline int selectedLevel = 0; // the level button pressed last; read by the in-game scene
};

struct LevelCompleteFlags {
    static inline bool isFreeCoins = false; // a free-coins video is pending
};

struct LevelFailFlags {
    static inline bool isSkipLevel = false; // a skip-level video is pending
};

struct PauseFlags {
    static inline bool isSkipLevel = false; // a skip-level video is pending
    // The player's switches, kept in the preference store (the settings screen flips the first
    // two too): 1 means off; absent keys read 0.
    static inline const PrefInt isVibration{"isVibration"};
    static inline const PrefInt isSound{"isSound"};
    static inline const PrefInt isMusic{"isMusic"};
};

struct ExtraBulletsPopupFlags {
    static inline bool isExtraBullet = false; // an extra-bullets video is pending
};

struct GiftHandlerFlags {
    static inline bool isFreeCoins = false; // the free-gift panel's video is pending
};

} // namespace ls
