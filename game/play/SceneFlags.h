#pragma once
// The statics of the screens that the level play code reads or clears, under their old holder
// names, and the pages every screen reports to the ad mediator.
#include "game/screens/ExtraBulletsPopup.h"
#include "game/screens/LevelComplete.h"
#include "game/screens/LevelFail.h"
#include "game/screens/LevelSelectionHandler.h"
#include "game/screens/Pause.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/UpgradePage.h"

namespace ls {

using ScreenManagerFlags = ScreenManager;
using UpgradePageFlags = UpgradePage;
using LevelSelectionHandlerFlags = LevelSelectionHandler;
using LevelCompleteFlags = LevelComplete;
using LevelFailFlags = LevelFail;
using ExtraBulletsPopupFlags = ExtraBulletsPopup;
using PauseFlags = Pause;

// The pages every screen reports to the ad mediator.
enum class myPage : int { menu, upgrade, levelSelection, inGame, levelComplete, levelFail, PrelevelFail };

} // namespace ls
