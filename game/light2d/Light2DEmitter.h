#pragma once
// A 2D light: every frame it builds the triangle mesh its light reaches, cut off where rays hit
// colliders of the 2D world on its shadow layers, and hands the mesh to its renderers. A radial
// light is a fan of rays over a cone from the emitter's position (angle 0 along its up axis,
// growing towards its right axis); a directional light casts parallel rays down across a
// square. A radial light can report objects entering, staying in and leaving its beam.
#include "light2d/Light2DEvent.h"
#include "light2d/Light2DMesh.h"

#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/PhysicsWorld2D.h>
#include <ls/Ref.h>
#include <ls/RenderTypes.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ls {

class Light2DRenderer;
class SceneObject;

class Light2DEmitter : public Component {
public:
    enum class Light2DType : int { Radial = 0, Directional = 1 };
    enum class UVMapping : int { Planer = 0, Radial = 1 };

    // Beam notifications of every emitter: the object hit and the emitter.
    static Light2DEvent OnBeamStay;
    static Light2DEvent OnBeamEnter;
    static Light2DEvent OnBeamExit;
    // Build every emitter's mesh also outside play. The game always plays, so these only
    // matter to tools; PreviewThis is cleared after each frame's build.
    static bool PreviewAll;
    bool PreviewThis = false;

    bool isStatic = false;                               // geometry built once at start, later frames refresh coordinates and colour
    bool enableEvents = false;                           // radial lights report beam enter, stay and exit
    std::vector<Ref<Light2DRenderer>> assignedRenderers; // none: the emitter does nothing
    Light2DType lightType = Light2DType::Radial;
    int lightDetail = 200;                 // steps: radial, triangles of the fan; directional, strips (4..50000)
    float lightSize = 1;                   // radial: diameter of the lit disc; directional: side of the square
    float coneAngle = 360;                 // radial: opening in degrees (0.1..360)
    std::optional<Material> lightMaterial; // none: the renderer's default material
    Color lightColor{1, 1, 1, 0.4f};
    UVMapping uvMapping = UVMapping::Radial;
    float uvVariable = 0;                             // planar: rotation in degrees; radial: offset added to U
    uint32_t shadowMask = PhysicsWorld2D::kAllLayers; // layers whose colliders block the light
    std::string eventPassedFilter;                    // no effect
    std::shared_ptr<Light2DMesh> mesh = std::make_shared<Light2DMesh>();
    std::vector<Ref<SceneObject>> detectorList; // objects currently lit
    std::vector<Ref<SceneObject>> detectedList; // objects hit in the current build
    std::vector<Ref<SceneObject>> stayList;     // objects told of their stay in the current build

    // How the rays are cast. Fan sweeps all rays of a radial build at once; OneByOne casts
    // every ray of every step on its own (the reference the fan must equal).
    enum class RayCasting : int { Fan, OneByOne };
    RayCasting rayCasting = RayCasting::Fan;

    void start() override;
    void update() override;

    // What each ray of the last radial build hit (ray k at angle coneAngle / lightDetail * k;
    // null: nothing), whichever way it was cast.
    const std::vector<SceneObject*>& lastRayHits() const { return rayHits_; }

private:
    struct RadialFrame;
    // A ray's outcome: where the triangle's corner goes and what it hit.
    struct RayEnd {
        Vec3 point;
        float reach = 0; // distance from the emitter over lightSize / 2: the radial mapping's U
        SceneObject* hit = nullptr;
    };
    RayEnd rayEnd(const RadialFrame& frame, Vec2 sinCos, float distance, SceneObject* hit) const;
    // The beam's bookkeeping flags of one object.
    enum : uint8_t { kLit = 1, kDetected = 2, kStayed = 4 };

    void CheckSafeValue();
    void BuildGeometry();
    void GenerateRadialMesh();
    void GenerateDirectionalMesh();
    void RegenerateMesh();
    void Submit();
    std::array<Vec2, 3> PlanerMap(const std::array<Vec3, 3>& points, float rotation) const;
    std::array<Vec2, 3> RadialMap(const std::array<Vec3, 3>& points, float rotation) const;
    std::array<Vec2, 3> MapUV(const std::array<Vec3, 3>& points) const;
    // The points turned from the emitter's local space into world space.
    std::array<Vec3, 3> TransformTriangle(const std::array<Vec3, 3>& points) const;

    RayEnd radialRay(const RadialFrame& frame, int step) const;
    void castRadialFan(const RadialFrame& frame);
    RayEnd fanRay(const RadialFrame& frame, int step) const;
    // The emitter's place and turn the mappings measure from, taken once per build.
    void takeMappingFrame();
    void beginBeamBuild();
    // Books one ray's hit; returns whether the object was lit before this booking. Most rays
    // hit what the ray before hit, after its enter and stay: nothing left to book then.
    bool book(SceneObject* hit, bool leaveOutStay) {
        if (hit == lastBooked_ && *lastFlags_ == (kLit | kDetected | kStayed)) return true;
        return bookAnew(hit, leaveOutStay);
    }
    bool bookAnew(SceneObject* hit, bool leaveOutStay);

    Vec3 mapOrigin_{0};
    float mapTurn_ = 0; // world rotation about z, degrees
    std::vector<SceneObject*> rayHits_;
    std::vector<Vec2> fanSinCos_;
    std::vector<Vec2> fanDirs_;
    std::vector<std::optional<RayHit2D>> fanHits_;
    std::unordered_map<const SceneObject*, uint8_t> beam_;
    const SceneObject* lastBooked_ = nullptr;
    uint8_t* lastFlags_ = nullptr;
};

} // namespace ls
