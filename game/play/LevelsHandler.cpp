#include "play/LevelsHandler.h"

#include "play/LevelDetails.h"

#include <ls/Log.h>
#include <ls/SceneObject.h>

#include <string>

namespace ls {

void LevelsHandler::awake() { instance = this; }

void LevelsHandler::SetLevels() {
    // Hiding comes before the lookups, so a missing definition or set leaves an error in the log
    // and no listed scenery showing.
    for (const Ref<SceneObject>& e : environments)
        if (SceneObject* o = e.get()) o->setActive(false);
    LevelDetails* details = LevelDetails::instance.get();
    if (!details) {
        logError("LevelsHandler: no level definition to show the environment of");
        return;
    }
    const int i = static_cast<int>(details->environment);
    SceneObject* env = i >= 0 && i < static_cast<int>(environments.size()) ? environments[static_cast<size_t>(i)].get() : nullptr;
    if (!env) {
        logError("LevelsHandler: no scenery set for environment " + std::to_string(i));
        return;
    }
    env->setActive(true);
}

} // namespace ls
