#include "targets/Shatter.h"

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Physics.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>

namespace ls {

void Shatter::start() {
    Random& random = engine().random();
    for (SceneObject* piece : object().children()) {
        RigidBody* rb = piece->getComponent<RigidBody>();
        if (!rb) continue;
        const Vec3 v(random.range(-spread, spread), random.range(0.0f, spread), speed + random.range(0.0f, spread));
        rb->setVelocity(v);
        rb->setAngularVelocity(Vec3(random.range(-6.0f, 6.0f), random.range(-6.0f, 6.0f), random.range(-6.0f, 6.0f)));
    }
}

SceneObject* shatterInto(Engine& engine, const SceneObject& source, const std::string& templ) {
    SceneObject* pieces = nullptr;
    try {
        pieces = instantiate(engine, templ, source.position(), source.rotation());
    } catch (const ContentError& e) {
        logError("no pieces for " + source.path() + ": " + e.what());
        return nullptr;
    }
    pieces->setLocalScale(source.lossyScale());
    if (const MeshRenderer* look = source.getComponent<MeshRenderer>())
        for (SceneObject* piece : pieces->children())
            if (MeshRenderer* mr = piece->getComponent<MeshRenderer>()) mr->material = look->material;
    return pieces;
}

} // namespace ls
