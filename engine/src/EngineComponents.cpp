#include <ls/Animator.h>
#include <ls/Audio.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Render.h>
#include <ls/TypeRegistry.h>
#include <ls/UI.h>

namespace ls {

void KeepAcrossScenes::awake() { engine().keepAcrossScenes(&object()); }

void registerPhysicsComponents();
void registerPhysics2DComponents();

void registerEngineComponents() {
    registerUiComponents();
    registerAudioComponents();
    registerRenderComponents();
    registerPhysicsComponents();
    registerPhysics2DComponents();
    registerAnimatorComponent();
    registry().add<KeepAcrossScenes>("KeepAcrossScenes");
}

} // namespace ls
