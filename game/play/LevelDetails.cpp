#include "play/LevelDetails.h"

#include "play/GameManager.h"
#include "targets/Shatter.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Physics.h>
#include <ls/SceneObject.h>

namespace ls {

void LevelDetails::awake() { instance = this; }

void LevelDetails::SetTargetScore() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->testing) return;
    firstStarPoints = fP;
    secondStarPoints = sP;
    thirdStarPoints = tP;
}

void LevelDetails::RemoveBlocker() {
    if (bulletBlocker.empty()) return;
    if (blockerIndex < 0 || blockerIndex >= static_cast<int>(bulletBlocker.size())) {
        logWarning("LevelDetails: every listed bullet blocker of " + object().name() + " is already removed");
        return;
    }
    if (SceneObject* b = bulletBlocker[static_cast<size_t>(blockerIndex)].get()) {
        // The blocker does not just vanish: it breaks into pieces that fly off.
        shatterInto(engine(), *b, kBlockerPieces);
        if (Collider* c = b->getComponent<Collider>()) c->setEnabled(false); // the pieces start inside it
        engine().destroy(b);
    }
    ++blockerIndex;
}

} // namespace ls
