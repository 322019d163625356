#include "play/Environment.h"

#include "play/GameManager.h"

#include <ls/Render.h>
#include <ls/Scene.h>
#include <ls/SceneObject.h>

namespace ls {

void Environment::onEnable() {
    instance = this;
    Scene& scene = object().scene();
    scene.fog.enabled = true;
    scene.fog.color = myFogColor;
    scene.sky = mySkyBox;
    scene.fog.density = myFogDensity;
    if (GameManager* gm = GameManager::instance.get())
        if (MeshRenderer* lens = gm->cameraLensMat.get()) lens->material.color = myCamLensColor;
}

void FieldCodec<SkySettings>::read(SkySettings& out, const Value& v, FieldContext& ctx) {
    if (!v.isObject()) throw FieldError("expected {\"top\", \"horizon\", \"bottom\"} colours, got " + v.dump());
    SkySettings s = out;
    for (const auto& [k, x] : v.members()) {
        if (k == "top") FieldCodec<Color>::read(s.top, x, ctx);
        else if (k == "horizon") FieldCodec<Color>::read(s.horizon, x, ctx);
        else if (k == "bottom") FieldCodec<Color>::read(s.bottom, x, ctx);
        else throw FieldError("unknown sky key \"" + k + "\"");
    }
    out = s;
}

Value FieldCodec<SkySettings>::write(const SkySettings& s) {
    Value v = Value::object();
    v.set("top", FieldCodec<Color>::write(s.top));
    v.set("horizon", FieldCodec<Color>::write(s.horizon));
    v.set("bottom", FieldCodec<Color>::write(s.bottom));
    return v;
}

} // namespace ls
