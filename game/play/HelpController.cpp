#include "play/HelpController.h"

#include "play/PageHelpers.h"

#include <ls/UI.h>

namespace ls {

void HelpController::awake() { instance = this; }

void HelpController::start() {
    pages::setText(helpText.get(), "Tap and hold to aim.");
}

void HelpController::NextHelp() { invoke("Help", 1); }

void HelpController::Help() {
    pages::setText(helpText.get(), "Release to shoot.");
    helpIndex = 1;
}

} // namespace ls
