#include "screens/FreeGunPopup.h"

#include "play/AdMediator.h"
#include "play/StaticVariables.h"
#include "play/Vibration.h"

#include <ls/SceneObject.h>

namespace ls {

void FreeGunPopup::EquiptButtonClicked() {
    StaticVariables::CurrentGun = 1;
    ads::ShowToast("Bow Unlocked.");
    Vibration::Vibrate(20);
    object().setActive(false);
}

} // namespace ls
