#include "shooting/ImpactMaterial.h"

#include "shooting/AS_BulletHiter.h"

#include <ls/Render.h>
#include <ls/SceneObject.h>

#include <string>

namespace ls {

namespace {

// The mesh that shows the struck surface: the object's own, else its first shown child's.
const MeshRenderer* surfaceMesh(const SceneObject& o) {
    if (const MeshRenderer* mr = o.getComponent<MeshRenderer>(); mr && mr->enabled()) return mr;
    for (const SceneObject* c : o.children())
        if (c->activeInHierarchy())
            if (const MeshRenderer* mr = c->getComponent<MeshRenderer>(); mr && mr->enabled()) return mr;
    return nullptr;
}

// The first textured mesh of an object's tree, depth first.
const MeshRenderer* texturedMesh(const SceneObject& o) {
    if (const MeshRenderer* mr = o.getComponent<MeshRenderer>(); mr && mr->enabled() && !mr->material.texture.empty()) return mr;
    for (const SceneObject* c : o.children())
        if (c->activeInHierarchy())
            if (const MeshRenderer* mr = texturedMesh(*c)) return mr;
    return nullptr;
}

ImpactMaterial materialOfTexture(const std::string& texture) {
    if (texture == "metal") return ImpactMaterial::Metal;
    if (texture == "wood" || texture == "planks" || texture == "crate" || texture == "bark" || texture == "target_face")
        return ImpactMaterial::Wood;
    if (texture == "glass") return ImpactMaterial::Glass;
    if (texture == "fabric") return ImpactMaterial::Cloth;
    if (texture == "terracotta") return ImpactMaterial::Clay;
    if (texture == "apple" || texture == "watermelon") return ImpactMaterial::Fruit;
    return ImpactMaterial::Ground;
}

// The colour a texture gives a white surface, roughly: what its dust or chips look like.
Color toneOf(const std::string& texture) {
    struct Tone {
        const char* texture;
        Color color;
    };
    static const Tone tones[] = {
        {"sand", {0.86f, 0.76f, 0.56f, 1}},      {"snow", {0.95f, 0.97f, 1.0f, 1}},   {"grass", {0.56f, 0.47f, 0.33f, 1}},
        {"rock", {0.66f, 0.63f, 0.58f, 1}},      {"stone", {0.72f, 0.69f, 0.63f, 1}}, {"brick", {0.72f, 0.42f, 0.32f, 1}},
        {"plaster", {0.9f, 0.88f, 0.82f, 1}},    {"hay", {0.86f, 0.76f, 0.42f, 1}},   {"foliage", {0.38f, 0.5f, 0.27f, 1}},
        {"terracotta", {0.78f, 0.45f, 0.3f, 1}}, {"fabric", {0.8f, 0.8f, 0.78f, 1}},
    };
    for (const Tone& t : tones)
        if (texture == t.texture) return t.color;
    return {1, 1, 1, 1}; // untextured: the colour is the surface
}

} // namespace

ImpactSurface impactSurfaceOf(const SceneObject& struck, const AS_BulletHiter* hitter) {
    ImpactSurface s;
    const MeshRenderer* mesh = surfaceMesh(struck);
    if (mesh) {
        const Color tone = toneOf(mesh->material.texture);
        const Color& c = mesh->material.color;
        s.color = Color(c.r * tone.r, c.g * tone.g, c.b * tone.b, 1);
    }
    if (hitter) {
        switch (hitter->breakbleObj) {
        case breakableObjEnum::watermelon:
        case breakableObjEnum::apple: s.material = ImpactMaterial::Fruit; return s;
        case breakableObjEnum::bottle: s.material = ImpactMaterial::Glass; return s;
        case breakableObjEnum::plate:
        case breakableObjEnum::pot: s.material = ImpactMaterial::Clay; return s;
        case breakableObjEnum::balloon: s.material = ImpactMaterial::Rubber; return s;
        default: break;
        }
    }
    // The see-through blockers are panes of glass in a painted frame.
    if (struck.tag() == "BulletBlocker") {
        s.material = ImpactMaterial::Glass;
        return s;
    }
    // A plain-coloured part of a target (a board's bull, a person's face) is made of what the
    // rest of that target is made of.
    const bool target = hitter &&
                        (hitter->breakbleObj == breakableObjEnum::target || hitter->breakbleObj == breakableObjEnum::targetBreakable);
    if ((!mesh || mesh->material.texture.empty()) && target)
        for (const SceneObject* up = struck.parent(); up; up = up->parent()) {
            if (const MeshRenderer* textured = texturedMesh(*up)) {
                s.material = materialOfTexture(textured->material.texture);
                return s;
            }
            if (up == hitter->RootObject.get()) break;
        }
    s.material = mesh ? materialOfTexture(mesh->material.texture) : ImpactMaterial::Ground;
    return s;
}

} // namespace ls
