#include "promo/GameOverAd.h"

#include "play/AdMediator.h"
#include "promo/PromoActions.h"

#include <ls/Engine.h>
#include <ls/services/Services.h>

namespace ls {

void GameOverAd::GameOverAdLink() {
    openAddress("game-over ad", ads::storePage(package));
    services().analytics().progression(ProgressionStatus::Complete, "GameOverAdClicked :", activeSceneName(engine()));
}

} // namespace ls
