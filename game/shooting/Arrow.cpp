#include "shooting/Arrow.h"

#include "play/GameManager.h"

#include <ls/Engine.h>

namespace ls {

void Arrow::onEnable() {
    const GameManager* gm = GameManager::instance.get();
    invoke([this] { engine().destroy(&object()); }, gm ? gm->arrowDisableDelay : 5.0);
}

} // namespace ls
