#include "play/HelpController.h"

#include "play/PageHelpers.h"

#include <ls/UI.h>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<HelpController> kHelp{"Help"};

void HelpController::awake() { instance = this; }

void HelpController::start() { pages::setText(helpText.get(), "Tap and hold to aim."); }

void HelpController::NextHelp() { invoke(kHelp, 1); }

void HelpController::Help() {
    pages::setText(helpText.get(), "Release to shoot.");
    helpIndex = 1;
}

} // namespace ls
