#include "light2d/Light2DBeamTint.h"

#include "light2d/Light2DEmitter.h"
#include "light2d/Light2DPolygonFill.h"

#include <ls/Render.h>
#include <ls/SceneObject.h>

namespace ls {

namespace {

// The colour the object shows: its own mesh's, else a child's, else its polygon fill's.
Color* shownColour(SceneObject& o) {
    if (auto* m = o.getComponentInChildren<MeshRenderer>()) return &m->material.color;
    if (auto* f = o.getComponent<Light2DPolygonFill>()) return &f->color;
    return nullptr;
}

} // namespace

void Light2DBeamTint::onEnable() {
    if (Color* c = shownColour(object())) ownColor_ = *c;
    lights_ = 0;
    const Ref<Light2DBeamTint> self(this);
    enterHandler_ = Light2DEmitter::OnBeamEnter.add([self](SceneObject& hit, Light2DEmitter&) {
        if (!self || &hit != &self->object()) return;
        if (self->lights_++ == 0)
            if (Color* c = shownColour(hit)) *c = self->litColor;
    });
    exitHandler_ = Light2DEmitter::OnBeamExit.add([self](SceneObject& hit, Light2DEmitter&) {
        if (!self || &hit != &self->object() || self->lights_ == 0) return;
        if (--self->lights_ == 0)
            if (Color* c = shownColour(hit)) *c = self->ownColor_;
    });
}

void Light2DBeamTint::onDisable() {
    Light2DEmitter::OnBeamEnter.remove(enterHandler_);
    Light2DEmitter::OnBeamExit.remove(exitHandler_);
    if (lights_ > 0)
        if (Color* c = shownColour(object())) *c = ownColor_;
    lights_ = 0;
}

} // namespace ls
