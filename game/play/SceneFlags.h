#pragma once
// Stand-ins for statics owned by screens and the ad mediator that are not in the game yet.
// Each holder carries exactly the members the level play code reads or clears; the screen that
// owns them replaces its holder (and the uses here) when it arrives.
#include <string>

namespace ls {

// Main menu: set when the menu scene starts, never cleared.
struct ScreenManagerFlags {
    static inline bool isMainMenu = false;
};

// Gun shop: set when the shop starts; its free-coins video flag.
struct UpgradePageFlags {
    static inline bool isUpgrade = false;
    static inline bool isFreeCoins = false;
};

// Level selection: the number of the level button pressed last.
struct LevelSelectionHandlerFlags {
    static inline int selectedLevel = 0;
};

// The pictures the level-selection screen hands to its level buttons.
struct LevelButtonSprites {
    static inline std::string levelOn = "levelOn";
    static inline std::string levelOff = "levelOff";
    static inline std::string yellowStar = "yellowStar";
    static inline std::string greyStar = "greyStar";
};

// Pending-reward flags of the rewarded-video flows of the level pages.
struct LevelCompleteFlags {
    static inline bool isFreeCoins = false;
};
struct LevelFailFlags {
    static inline bool isSkipLevel = false;
};
struct ExtraBulletsPopupFlags {
    static inline bool isExtraBullet = false;
};
struct PauseFlags {
    static inline bool isSkipLevel = false;
};

// The pages every screen reports to the ad mediator.
enum class myPage : int { menu, upgrade, levelSelection, inGame, levelComplete, levelFail, PrelevelFail };

} // namespace ls
