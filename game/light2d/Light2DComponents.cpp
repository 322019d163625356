// Registration of the 2D light: emitter, renderer, coordinate turner, and the demo's helpers.
#include "light2d/Light2DComponents.h"

#include "light2d/Light2DBeamTint.h"
#include "light2d/Light2DEmitter.h"
#include "light2d/Light2DPolygonFill.h"
#include "light2d/Light2DRenderer.h"
#include "light2d/Light2D_UVRotation.h"

#include <ls/TypeRegistry.h>

namespace ls {

template <>
struct EnumNames<Light2DEmitter::Light2DType> {
    static std::vector<std::string_view> names() { return {"Radial", "Directional"}; }
};
template <>
struct EnumNames<Light2DEmitter::UVMapping> {
    static std::vector<std::string_view> names() { return {"Planer", "Radial"}; }
};
template <>
struct EnumNames<Light2DEmitter::RayCasting> {
    static std::vector<std::string_view> names() { return {"Fan", "OneByOne"}; }
};

// A light's material: null for none (the renderer's default), or {"color", "texture"}.
template <>
struct FieldCodec<std::optional<Material>> {
    static void read(std::optional<Material>& out, const Value& v, FieldContext& ctx) {
        if (v.isNull()) {
            out.reset();
            return;
        }
        if (!v.isObject()) throw FieldError("expected null or {\"color\", \"texture\"}, got " + v.dump());
        Material m;
        m.lit = false;
        m.transparent = true;
        for (const auto& [key, value] : v.members()) {
            if (key == "color") FieldCodec<Color>::read(m.color, value, ctx);
            else if (key == "texture") FieldCodec<std::string>::read(m.texture, value, ctx);
            else throw FieldError("unknown material key \"" + key + "\"");
        }
        out = m;
    }
    static Value write(const std::optional<Material>& m) {
        if (!m) return Value();
        Value o = Value::object();
        o.set("color", FieldCodec<Color>::write(m->color));
        o.set("texture", Value(m->texture));
        return o;
    }
};

void registerLight2DComponents() {
    auto& r = registry();
    r.add<Light2DEmitter>("Light2DEmitter")
        .field("PreviewThis", &Light2DEmitter::PreviewThis)
        .field("isStatic", &Light2DEmitter::isStatic)
        .field("enableEvents", &Light2DEmitter::enableEvents)
        .field("assignedRenderers", &Light2DEmitter::assignedRenderers)
        .field("lightType", &Light2DEmitter::lightType)
        .field("lightDetail", &Light2DEmitter::lightDetail)
        .field("lightSize", &Light2DEmitter::lightSize)
        .field("coneAngle", &Light2DEmitter::coneAngle)
        .field("lightMaterial", &Light2DEmitter::lightMaterial)
        .field("lightColor", &Light2DEmitter::lightColor)
        .field("uvMapping", &Light2DEmitter::uvMapping)
        .field("uvVariable", &Light2DEmitter::uvVariable)
        .field("shadowMask", &Light2DEmitter::shadowMask)
        .field("eventPassedFilter", &Light2DEmitter::eventPassedFilter)
        .field("rayCasting", &Light2DEmitter::rayCasting);
    r.add<Light2DRenderer>("Light2DRenderer");
    r.add<Light2D_UVRotation>("Light2D_UVRotation").field("speed", &Light2D_UVRotation::speed);
    r.add<Light2DBeamTint>("Light2DBeamTint").field("litColor", &Light2DBeamTint::litColor);
    r.add<Light2DPolygonFill>("Light2DPolygonFill").field("color", &Light2DPolygonFill::color);
}

} // namespace ls
