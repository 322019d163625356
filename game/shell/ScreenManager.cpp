#include "shell/ScreenManager.h"

#include "play/GameManager.h"
#include "play/PageHelpers.h"
#include "shell/UpgradePage.h"

#include <ls/SceneObject.h>
#include <ls/Trace.h>

namespace ls {

void ScreenManager::awake() {
    instance = this;
    currentScreen = menuScreen;
}

void ScreenManager::start() {
    isMainMenu = true;
    // These flags are static and outlive a scene change, so a return from play or upgrade lands on
    // the level selection. Clearing them keeps the next start from being redirected too.
    if (GameManager::isLevelComplete || GameManager::isLevelFail || GameManager::isPause || UpgradePage::isUpgrade) {
        ChangeScreen(Screens::LEVELSELECTION);
        GameManager::isLevelComplete = false;
        GameManager::isLevelFail = false;
        GameManager::isPause = false;
        UpgradePage::isUpgrade = false;
    } else if (SceneObject* menu = currentScreen.get()) {
        trace().event("page").str("name", menu->name());
    }
}

void ScreenManager::ChangeScreen(Screens screen) {
    pages::hide(currentScreen.get());
    switch (screen) {
    case Screens::MENU: currentScreen = menuScreen; break;
    case Screens::SETTINGS: currentScreen = settingsScreen; break;
    case Screens::STORE: currentScreen = storeScreen; break;
    case Screens::LEVELSELECTION: currentScreen = levelSelectionScreen; break;
    default: pages::show(currentScreen.get()); return;
    }
    pages::showPage(currentScreen.get());
}

} // namespace ls
