#include "light2d/Light2DBeamTint.h"

#include "light2d/Light2DEmitter.h"

#include <ls/Render.h>
#include <ls/SceneObject.h>

namespace ls {

void Light2DBeamTint::onEnable() {
    MeshRenderer* mr = object().getComponent<MeshRenderer>();
    if (mr) ownColor_ = mr->material.color;
    lights_ = 0;
    const Ref<Light2DBeamTint> self(this);
    enterHandler_ = Light2DEmitter::OnBeamEnter.add([self](SceneObject& hit, Light2DEmitter&) {
        if (!self || &hit != &self->object()) return;
        if (self->lights_++ == 0)
            if (MeshRenderer* m = hit.getComponent<MeshRenderer>()) m->material.color = self->litColor;
    });
    exitHandler_ = Light2DEmitter::OnBeamExit.add([self](SceneObject& hit, Light2DEmitter&) {
        if (!self || &hit != &self->object() || self->lights_ == 0) return;
        if (--self->lights_ == 0)
            if (MeshRenderer* m = hit.getComponent<MeshRenderer>()) m->material.color = self->ownColor_;
    });
}

void Light2DBeamTint::onDisable() {
    Light2DEmitter::OnBeamEnter.remove(enterHandler_);
    Light2DEmitter::OnBeamExit.remove(exitHandler_);
    if (lights_ > 0)
        if (MeshRenderer* m = object().getComponent<MeshRenderer>()) m->material.color = ownColor_;
    lights_ = 0;
}

} // namespace ls
