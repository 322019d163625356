#pragma once
// Rendering model: cameras and mesh renderers; scene fog and sky live on the Scene.
#include <ls/Component.h>
#include <ls/RenderTypes.h>
#include <ls/TypeRegistry.h>

#include <cstdint>
#include <functional>

namespace ls {

class Camera : public Component {
public:
    float fieldOfView = 60; // vertical degrees
    float nearClip = 0.1f, farClip = 1000;
    float depth = 0;
    uint32_t cullingMask = 0xffffffffu;
    ClearMode clearMode = ClearMode::Skybox;
    Color background{0.2f, 0.3f, 0.4f, 1};
    std::string renderTexture;
    int textureWidth = 512, textureHeight = 512;
    Color tint{1, 1, 1, 0};

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // Pixel position (bottom-left origin) of a world point; z = distance along the view axis.
    Vec3 worldToScreen(const Vec3& world, Vec2 screen) const;
    // The world ray through a pixel: origin and unit direction.
    void screenRay(Vec2 pixel, Vec2 screen, Vec3& origin, Vec3& dir) const;
};

template <>
struct ComponentKindOf<Camera> {
    static constexpr uint16_t value = KindCamera;
};

class MeshRenderer : public Component {
public:
    MeshId mesh = PrimitiveMesh::Box; // a primitive or a model of the mesh library
    Material material;
};
template <>
struct ComponentKindOf<MeshRenderer> {
    static constexpr uint16_t value = KindMeshRenderer;
};

// Scene files name a mesh: a primitive ("Box") or a model of the mesh library ("Bottle").
template <>
struct FieldCodec<MeshId> {
    static void read(MeshId& out, const Value& v, FieldContext& ctx);
    static Value write(const MeshId& m);
};

// Code that draws extra triangles after the cameras (the 2D light). cameraIndex is the index in
// the frame's camera list of the camera on the hook's object, or -1 when it has none or that
// camera is not drawn this frame.
class AfterRenderHook : public Component {
public:
    std::function<void(std::vector<TriangleList>&, int cameraIndex)> draw;
};
template <>
struct ComponentKindOf<AfterRenderHook> {
    static constexpr uint16_t value = KindAfterRenderHook;
};

void registerRenderComponents();

} // namespace ls
