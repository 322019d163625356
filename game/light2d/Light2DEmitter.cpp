#include "light2d/Light2DEmitter.h"

#include "light2d/Light2DRenderer.h"

#include <ls/Engine.h>
#include <ls/Physics2D.h>
#include <ls/Scene.h>
#include <ls/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace ls {

Light2DEvent Light2DEmitter::OnBeamStay;
Light2DEvent Light2DEmitter::OnBeamEnter;
Light2DEvent Light2DEmitter::OnBeamExit;
bool Light2DEmitter::PreviewAll = false;

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

SceneObject* objectHit(const std::optional<RayHit2D>& hit) {
    if (!hit) return nullptr;
    Collider2D* c = physics2d::colliderOf(*hit);
    return c ? &c->object() : nullptr;
}

} // namespace

// The radial light's frame for one build: both ways of casting take their rays from here, so
// they cast exactly the same segments.
struct Light2DEmitter::RadialFrame {
    Vec2 right, up;      // world directions of the local x and y axes, in the plane
    Vec3 centre, ex, ey; // the local origin and axes (with scale) in world space
    Vec2 origin;
    float stepDegrees = 1;
    float radius = 0.5f;
    uint32_t mask = 0;

    explicit RadialFrame(const Light2DEmitter& e)
        : stepDegrees(e.coneAngle / static_cast<float>(e.lightDetail)), radius(e.lightSize / 2), mask(e.shadowMask) {
        const SceneObject& o = e.object();
        const Quat q = o.rotation();
        const Vec3 r = q * Vec3(1, 0, 0), u = q * Vec3(0, 1, 0);
        right = Vec2(r.x, r.y);
        up = Vec2(u.x, u.y);
        const Mat4& m = o.localToWorld();
        centre = Vec3(m[3]);
        ex = Vec3(m[0]);
        ey = Vec3(m[1]);
        origin = Vec2(o.position());
    }

    // The local direction of the ray of this step: angle 0 along up, growing towards right.
    Vec2 sinCos(int step) const {
        const float angle = stepDegrees * static_cast<float>(step) * kRadiansPerDegree;
        return {std::sin(angle), std::cos(angle)};
    }
    Vec2 worldDirection(Vec2 sc) const { return sc.x * right + sc.y * up; }
    Vec3 end(Vec2 sc, float distance) const { return centre + (sc.x * distance) * ex + (sc.y * distance) * ey; }
};

void Light2DEmitter::start() {
    if (assignedRenderers.empty()) return;
    CheckSafeValue();
    BuildGeometry();
}

void Light2DEmitter::update() {
    // The game is always playing, so the preview switches add nothing here.
    if (assignedRenderers.empty()) return;
    CheckSafeValue();
    if (isStatic) RegenerateMesh();
    else BuildGeometry();
    PreviewThis = false;
}

void Light2DEmitter::CheckSafeValue() {
    SceneObject& o = object();
    Vec3 scale(1);
    if (o.parent()) {
        const SceneObject* root = &o;
        while (root->parent()) root = root->parent();
        const Vec3 rs = root->localScale();
        // A root scale of zero has no inverse: that axis keeps 1.
        for (int i = 0; i < 3; ++i)
            if (rs[i] != 0 && std::isfinite(rs[i])) scale[i] = 1 / rs[i];
    }
    if (o.localScale() != scale) o.setLocalScale(scale);
    coneAngle = std::clamp(coneAngle, 0.1f, 360.0f);
    lightSize = std::max(lightSize, 0.001f);
    lightDetail = std::clamp(lightDetail, 4, 50000);
    if (uvMapping == UVMapping::Radial) {
        if (uvVariable > 1) uvVariable = 0;
        else if (uvVariable < 0) uvVariable = 1;
    } else {
        if (uvVariable > 360) uvVariable = 0;
        else if (uvVariable < 0) uvVariable = 360;
    }
}

void Light2DEmitter::BuildGeometry() {
    if (lightType == Light2DType::Radial) GenerateRadialMesh();
    else GenerateDirectionalMesh();
}

// ---------------------------------------------------------------- radial

Light2DEmitter::RayEnd Light2DEmitter::rayEnd(const RadialFrame& f, Vec2 sc, float distance, SceneObject* hit) const {
    const Vec3 point = f.end(sc, distance);
    return {point, glm::length(point - f.centre) / f.radius, hit};
}

Light2DEmitter::RayEnd Light2DEmitter::radialRay(const RadialFrame& f, int step) const {
    const Vec2 sc = f.sinCos(step);
    const auto hit = object().scene().physics2D().raycast(f.origin, f.worldDirection(sc), f.radius, f.mask);
    return rayEnd(f, sc, hit ? hit->distance : f.radius, objectHit(hit));
}

void Light2DEmitter::castRadialFan(const RadialFrame& f) {
    const size_t n = static_cast<size_t>(lightDetail) + 1;
    fanSinCos_.resize(n);
    fanDirs_.resize(n);
    fanHits_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        fanSinCos_[k] = f.sinCos(static_cast<int>(k));
        fanDirs_[k] = f.worldDirection(fanSinCos_[k]);
    }
    object().scene().physics2D().raycastFan(f.origin, fanDirs_, f.radius, f.mask, fanHits_);
}

Light2DEmitter::RayEnd Light2DEmitter::fanRay(const RadialFrame& f, int step) const {
    const std::optional<RayHit2D>& hit = fanHits_[static_cast<size_t>(step)];
    return rayEnd(f, fanSinCos_[static_cast<size_t>(step)], hit ? hit->distance : f.radius, objectHit(hit));
}

void Light2DEmitter::GenerateRadialMesh() {
    if (enableEvents) beginBeamBuild();
    mesh->Clear();
    physics2d::sync(object().scene());
    takeMappingFrame();
    const RadialFrame f(*this);
    const Vec3 origin = mapOrigin_;
    const bool fan = rayCasting == RayCasting::Fan;
    if (fan) castRadialFan(f);
    mesh->triangles.reserve(static_cast<size_t>(lightDetail));
    RayEnd previous;
    rayHits_.assign(static_cast<size_t>(lightDetail) + 1, nullptr);
    for (int i = 1; i <= lightDetail; ++i) {
        const RayEnd a = fan ? fanRay(f, i) : radialRay(f, i);
        // (A fan's ray i - 1 is the one taken as ray i in the step before.)
        const RayEnd b = fan ? (i == 1 ? fanRay(f, 0) : previous) : radialRay(f, i - 1);
        previous = a;
        rayHits_[static_cast<size_t>(i)] = a.hit;
        rayHits_[static_cast<size_t>(i - 1)] = b.hit;
        if (enableEvents) {
            const bool firstWasLit = a.hit && book(a.hit, false);
            if (b.hit) book(b.hit, firstWasLit);
        }
        const std::array<Vec3, 3> points{a.point, b.point, origin};
        if (uvMapping == UVMapping::Radial) {
            // RadialMap, with each ray's distance taken once.
            const float u = uvVariable;
            mesh->AddTriangle(points, {Vec2(a.reach + u, 0), Vec2(b.reach + u, 0), Vec2(u, 0)}, lightColor);
        } else {
            mesh->AddTriangle(points, PlanerMap(points, uvVariable), lightColor);
        }
    }
    Submit();
}

void Light2DEmitter::beginBeamBuild() {
    std::unordered_set<const SceneObject*> detected;
    for (const Ref<SceneObject>& r : detectedList)
        if (r) detected.insert(r.get());
    std::vector<Ref<SceneObject>> left, stays;
    for (const Ref<SceneObject>& r : detectorList) {
        if (!r) continue; // destroyed while lit: nobody to tell
        (detected.count(r.get()) ? stays : left).push_back(r);
    }
    detectorList = std::move(stays);
    detectorList.shrink_to_fit();
    stayList.clear();
    detectedList.clear();
    beam_.clear();
    for (const Ref<SceneObject>& r : detectorList) beam_[r.get()] = kLit;
    lastBooked_ = nullptr;
    lastFlags_ = nullptr;
    for (const Ref<SceneObject>& r : left)
        if (r) OnBeamExit.invoke(*r, *this);
}

bool Light2DEmitter::bookAnew(SceneObject* hit, bool leaveOutStay) {
    if (hit != lastBooked_) {
        lastFlags_ = &beam_[hit];
        lastBooked_ = hit;
    }
    uint8_t& flags = *lastFlags_;
    const bool wasLit = flags & kLit;
    if (!(flags & kDetected)) {
        flags |= kDetected;
        detectedList.emplace_back(hit);
    }
    if (!wasLit) {
        flags |= kLit;
        detectorList.emplace_back(hit);
        OnBeamEnter.invoke(*hit, *this);
    } else if (!leaveOutStay && !(flags & kStayed)) {
        flags |= kStayed;
        stayList.emplace_back(hit);
        OnBeamStay.invoke(*hit, *this);
    }
    return wasLit;
}

// ---------------------------------------------------------------- directional

void Light2DEmitter::GenerateDirectionalMesh() {
    mesh->Clear();
    physics2d::sync(object().scene());
    takeMappingFrame();
    const SceneObject& o = object();
    const Mat4 m = o.localToWorld();
    const float s = lightSize;
    const float step = s / static_cast<float>(lightDetail);
    const Vec3 down3 = o.rotation() * Vec3(0, -1, 0);
    const Vec2 down(down3.x, down3.y);
    const PhysicsWorld2D& world = o.scene().physics2D();
    auto top = [&](float x) { return Vec3(m * Vec4(-s / 2 + x, s / 2, 0, 1)); };
    auto end = [&](float x) {
        const Vec3 from = top(x);
        if (const auto hit = world.raycast(Vec2(from.x, from.y), down, s, shadowMask)) return Vec3(hit->point.x, hit->point.y, from.z);
        return Vec3(m * Vec4(-s / 2 + x, -s / 2, 0, 1));
    };
    // One by one, every end point is cast for each triangle that uses it; otherwise each line
    // of the square is cast once (the same rays, so the same ends).
    const bool oneByOne = rayCasting == RayCasting::OneByOne;
    Vec3 previousEnd = oneByOne ? Vec3(0) : end(0);
    mesh->triangles.reserve(2 * static_cast<size_t>(lightDetail));
    for (int g = 1; g <= lightDetail; ++g) {
        const float a = step * static_cast<float>(g - 1), b = step * static_cast<float>(g);
        const Vec3 endA = oneByOne ? end(a) : previousEnd;
        const Vec3 endB = end(b);
        const std::array<Vec3, 3> first{top(a), endA, endB};
        mesh->AddTriangle(first, PlanerMap(first, 90), lightColor);
        const std::array<Vec3, 3> second{top(b), top(a), oneByOne ? end(b) : endB};
        mesh->AddTriangle(second, PlanerMap(second, 90), lightColor);
        previousEnd = endB;
    }
    Submit();
}

// ---------------------------------------------------------------- static lights, mapping

void Light2DEmitter::RegenerateMesh() {
    takeMappingFrame();
    for (size_t i = 0; i < mesh->triangles.size(); ++i) mesh->UpdateTriangleUV(i, MapUV(mesh->triangles[i].points), lightColor);
    Submit();
}

void Light2DEmitter::Submit() {
    for (const Ref<Light2DRenderer>& r : assignedRenderers)
        if (r) mesh->SubmitForRender(*r, lightMaterial);
}

std::array<Vec2, 3> Light2DEmitter::MapUV(const std::array<Vec3, 3>& points) const {
    return uvMapping == UVMapping::Radial ? RadialMap(points, uvVariable) : PlanerMap(points, uvVariable);
}

void Light2DEmitter::takeMappingFrame() {
    mapOrigin_ = object().position();
    mapTurn_ = object().eulerAngles().z;
}

std::array<Vec2, 3> Light2DEmitter::PlanerMap(const std::array<Vec3, 3>& points, float rotation) const {
    const Vec3& p = mapOrigin_;
    const float phi = (rotation - mapTurn_) * kRadiansPerDegree;
    const float c = std::cos(phi), sn = std::sin(phi);
    std::array<Vec2, 3> uv;
    for (size_t i = 0; i < 3; ++i) {
        const float x = (points[i].x - p.x) / lightSize, y = (points[i].y - p.y) / lightSize;
        uv[i] = Vec2(x * c - y * sn + 0.5f, y * c + x * sn + 0.5f);
    }
    return uv;
}

std::array<Vec2, 3> Light2DEmitter::RadialMap(const std::array<Vec3, 3>& points, float rotation) const {
    const Vec3& p = mapOrigin_;
    const float r = lightSize / 2;
    return {Vec2(glm::length(points[0] - p) / r + rotation, 0), Vec2(glm::length(points[1] - p) / r + rotation, 0), Vec2(rotation, 0)};
}

std::array<Vec3, 3> Light2DEmitter::TransformTriangle(const std::array<Vec3, 3>& points) const {
    const Mat4& m = object().localToWorld();
    return {Vec3(m * Vec4(points[0], 1)), Vec3(m * Vec4(points[1], 1)), Vec3(m * Vec4(points[2], 1))};
}

} // namespace ls
