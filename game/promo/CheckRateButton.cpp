#include "promo/CheckRateButton.h"

#include "play/AdMediator.h"
#include "play/GameEnumsData.h"

#include <ls/SceneObject.h>

namespace ls {

void CheckRateButton::onEnable() {
    if (GameEnumsData::isRadeDone == 1) object().setActive(false);
}

void CheckRateButton::RateApp() { ads::RateApp(); }

} // namespace ls
