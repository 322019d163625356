// The game's components register here as their folders arrive.
#include "game/GameModule.h"
#include "game/light2d/Light2DComponents.h"
#include "game/play/PlayComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/shell/ShellComponents.h"
#include "game/shell/SoundManager.h"
#include "game/shooting/ShootingComponents.h"
#include "game/targets/TargetComponents.h"

namespace ls {
void registerGameComponents() {
    registerPlayComponents();
    registerShellSoundComponents();
    registerScreenComponents();
    registerShellComponents();
    registerTargetComponents();
    registerShootingComponents();
    registerLight2DComponents();
}
} // namespace ls
