#include "shell/MainMenu.h"

#include "play/AdMediator.h"
#include "play/PageHelpers.h"
#include "shell/ScreenManager.h"

namespace ls {

void MainMenu::awake() { instance = this; }

void MainMenu::start() { ads::RunActions(myPage::menu, 1); }

void MainMenu::PlayButtonClicked() {
    if (ScreenManager* sm = ScreenManager::instance.get()) sm->ChangeScreen(Screens::LEVELSELECTION);
    pages::playEffect(7);
}

} // namespace ls
