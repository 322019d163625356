#include "play/HelpController.h"

#include <ls/UI.h>

namespace ls {

void HelpController::awake() { instance = this; }

void HelpController::start() {
    if (Text* t = helpText.get()) t->text = "Tap and hold to aim.";
}

void HelpController::NextHelp() { invoke("Help", 1); }

void HelpController::Help() {
    if (Text* t = helpText.get()) t->text = "Release to shoot.";
    helpIndex = 1;
}

} // namespace ls
