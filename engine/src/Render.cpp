#include <ls/Engine.h>
#include <ls/Meshes.h>
#include <ls/Render.h>

#include <glm/gtc/matrix_transform.hpp>

namespace ls {

Mat4 Camera::viewMatrix() const {
    // The world is left-handed (z forward); OpenGL's eye space looks down -z, so flip z.
    const SceneObject& o = object();
    // The object's scale is left out, so scaling the camera object does not stretch the view.
    const Mat4 camToWorld = glm::translate(Mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation());
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

// Returns pixels in x and y and the distance along the camera's forward axis in z, negative behind
// the camera. On an 800 by 600 screen a point straight ahead lands at (400, 300).
Vec3 Camera::worldToScreen(const Vec3& world, Vec2 screen) const {
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    const Vec4 eye = viewMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix(aspect) * eye;
    // A point in the camera's own plane cannot be divided by w, so only its depth is returned.
    if (clip.w == 0) return Vec3(0, 0, -eye.z);
    const Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3((ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, -eye.z);
}

void Camera::screenRay(Vec2 pixel, Vec2 screen, Vec3& origin, Vec3& dir) const {
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    const float ny = (screen.y > 0 ? pixel.y / screen.y : 0.5f) * 2 - 1;
    const float nx = (screen.x > 0 ? pixel.x / screen.x : 0.5f) * 2 - 1;
    // Half the view height at distance 1. With a 90 degree field t is 1, so the right edge of an
    // 800 by 600 screen gives x = 1.33.
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    // z is +1 because the ray is built in the object's own z-forward space, not in eye space.
    const Vec3 local(nx * t * aspect, ny * t, 1);
    origin = object().position();
    dir = glm::normalize(object().rotation() * local);
}

void FieldCodec<MeshId>::read(MeshId& out, const Value& v, FieldContext&) {
    const MeshLibrary& library = meshLibrary();
    if (v.isString()) {
        const std::optional<MeshId> id = library.find(v.asString());
        if (!id) throw FieldError("unknown mesh " + v.dump() + " (known: " + library.names() + ")");
        out = *id;
        return;
    }
    if (!v.isNumber()) throw FieldError("expected a mesh name, got " + v.dump());
    const double i = v.asNumber();
    if (i != static_cast<double>(static_cast<int>(i)) || i < 0 || i >= kPrimitiveMeshCount)
        throw FieldError("primitive mesh index " + v.dump() + " out of range 0.." + std::to_string(kPrimitiveMeshCount - 1));
    out = MeshId(static_cast<int>(i));
}

Value FieldCodec<MeshId>::write(const MeshId& m) { return Value(meshLibrary().name(m)); }
template <>
struct EnumNames<ClearMode> {
    static std::vector<std::string_view> names() { return {"Skybox", "SolidColor", "DepthOnly", "Nothing"}; }
};

void registerRenderComponents() {
    auto& r = registry();
    r.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("clearMode", &Camera::clearMode)
        .field("background", &Camera::background)
        .field("renderTexture", &Camera::renderTexture)
        .field("textureWidth", &Camera::textureWidth)
        .field("textureHeight", &Camera::textureHeight)
        .field("tint", &Camera::tint);
    r.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .property<Color>(
            "color", [](const MeshRenderer& m) { return m.material.color; }, [](MeshRenderer& m, const Color& c) { m.material.color = c; })
        .property<std::string>(
            "texture", [](const MeshRenderer& m) { return m.material.texture; },
            [](MeshRenderer& m, const std::string& t) { m.material.texture = t; })
        .property<bool>(
            "lit", [](const MeshRenderer& m) { return m.material.lit; }, [](MeshRenderer& m, const bool& b) { m.material.lit = b; })
        .property<bool>(
            "transparent", [](const MeshRenderer& m) { return m.material.transparent; },
            [](MeshRenderer& m, const bool& b) { m.material.transparent = b; })
        .property<Vec2>(
            "textureScale", [](const MeshRenderer& m) { return m.material.textureScale; },
            [](MeshRenderer& m, const Vec2& s) { m.material.textureScale = s; })
        .property<bool>(
            "castShadows", [](const MeshRenderer& m) { return m.material.castShadows; },
            [](MeshRenderer& m, const bool& b) { m.material.castShadows = b; })
        .property<float>(
            "rim", [](const MeshRenderer& m) { return m.material.rim; }, [](MeshRenderer& m, const float& r) { m.material.rim = r; })
        .property<bool>(
            "markings", [](const MeshRenderer& m) { return m.material.markings; },
            [](MeshRenderer& m, const bool& b) { m.material.markings = b; });
}

} // namespace ls
