// The game's components register here as their folders arrive.
#include "game/play/PlayComponents.h"
#include "game/shell/SoundManager.h"
#include "game/targets/TargetComponents.h"

namespace ls {
void registerGameComponents() {
    registerPlayComponents();
    registerShellSoundComponents();
    registerTargetComponents();
}
} // namespace ls
