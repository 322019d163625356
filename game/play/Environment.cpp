#include "play/Environment.h"

#include "play/GameManager.h"

#include <ls/Render.h>
#include <ls/Scene.h>
#include <ls/SceneObject.h>

#include <cmath>

namespace ls {

void Environment::onEnable() {
    instance = this;
    Scene& scene = object().scene();
    scene.fog.enabled = true;
    scene.fog.color = myFogColor;
    scene.sky = mySkyBox;
    scene.fog.density = myFogDensity;
    scene.light = light();
    if (GameManager* gm = GameManager::instance.get())
        if (Camera* lens = gm->cameraLensMat.get()) lens->tint = myCamLensColor;
}

LightSettings Environment::light() const {
    LightSettings l;
    const float el = glm::radians(mySunElevation), az = glm::radians(mySunAzimuth);
    const Vec3 toSun(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el));
    l.sunDirection = -toSun;
    l.sunColor = mySunColor;
    l.sunIntensity = mySunIntensity;
    auto blend = [](const Color& a, const Color& b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
    };
    auto times = [](const Color& c, float k) { return Color{c.r * k, c.g * k, c.b * k, 1}; };
    // Shadows take the colour of the sky above and of the ground below (seen through the fog).
    l.ambientSky = times(blend(mySkyBox.top, mySkyBox.horizon, 0.45f), myAmbientIntensity);
    l.ambientGround = times(blend(mySkyBox.bottom, myFogColor, 0.35f), myAmbientIntensity * 0.85f);
    l.rimColor = blend(blend(mySkyBox.horizon, mySunColor, 0.5f), Color{1, 1, 1, 1}, 0.3f);
    l.shadowStrength = myShadowStrength;
    return l;
}

void FieldCodec<SkySettings>::read(SkySettings& out, const Value& v, FieldContext& ctx) {
    if (!v.isObject()) throw FieldError("expected {\"top\", \"horizon\", \"bottom\"} colours, got " + v.dump());
    // Reading into a copy keeps out unchanged if a later key or colour throws; keys that are
    // absent keep the colours out already had.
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
