#pragma once
// Typed access to the player's progress in the preference store, and the name of the scene the
// loading screen opens next.
#include "play/PrefInt.h"

#include <string>

namespace ls {

struct StaticVariables {
    static inline const PrefInt CurrentGun{"currentGun"};
    static inline const PrefInt totalCoins{"totalCoins"};
    static inline const PrefInt currentLevel{"currentLevel"};
    static inline const PrefInt completeIndex{"completeIndex"};
    static inline const PrefInt CameraMoveIndex{"CameraMoveIndex"};
    static inline const PrefInt runOnce{"runOnce"};

    // Not persisted: "Menu" or "Upgrade", set just before the scene "LoadingScene" is loaded.
    static inline std::string loadScene;
};

} // namespace ls
