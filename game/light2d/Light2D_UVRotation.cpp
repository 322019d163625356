#include "light2d/Light2D_UVRotation.h"

#include "light2d/Light2DEmitter.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>

namespace ls {

void Light2D_UVRotation::start() { emitter = object().getComponent<Light2DEmitter>(); }

void Light2D_UVRotation::update() {
    if (emitter) emitter->uvVariable += speed * engine().time().deltaTime;
}

} // namespace ls
