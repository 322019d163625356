/*
 * Stores gun 1 as the current gun, confirms it with a toast and a short buzz, then hides the
 * popup.
 */
#include "game/screens/FreeGunPopup.h"

#include "game/play/StaticVariables.h"
#include "game/play/Vibration.h"
#include "game/screens/AdMediatorCalls.h"

#include <ls/SceneObject.h>

namespace ls {

void FreeGunPopup::EquiptButtonClicked() {
    StaticVariables::CurrentGun = 1;
    ads::ShowToast("Bow Unlocked.");
    Vibration::Vibrate(20);
    object().setActive(false);
}

} // namespace ls
