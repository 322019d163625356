/*
 * Reports the menu page at start and, on play, asks ScreenManager for the level selection; the
 * effect plays even without a manager.
 */
#include "game/shell/MainMenu.h"

#include "game/screens/AdMediatorCalls.h"
#include "game/screens/ScreenHelpers.h"
#include "game/shell/ScreenManager.h"

namespace ls {

void MainMenu::awake() { instance = this; }

void MainMenu::start() { ads::RunActions(myPage::menu, 1); }

void MainMenu::PlayButtonClicked() {
    if (ScreenManager* sm = ScreenManager::instance.get()) sm->ChangeScreen(Screens::LEVELSELECTION);
    screens::playEffect(7);
}

} // namespace ls
