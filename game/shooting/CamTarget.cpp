#include "shooting/CamTarget.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>

namespace ls {

void CamTarget::update() {
    const SceneObject* t = target.get();
    if (!t) return;
    lerpPos = (t->position() - object().position()) * engine().time().deltaTime * camSpeed;
    object().setPosition(object().position() + lerpPos);
}

} // namespace ls
