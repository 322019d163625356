#include "shooting/ShotEffects.h"

#include "play/StaticVariables.h"
#include "shooting/AS_BulletHiter.h"
#include "shooting/CamRotateNew.h"
#include "shooting/Gun.h"

#include <ls/Engine.h>
#include <ls/Physics.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>

#include <algorithm>
#include <cmath>

namespace ls {

namespace {

using Shape = ParticleStyle::Shape;

ParticleStyle style(const char* name, Shape shape, Color color, float size, float lifeMin, float lifeMax, float speedMin, float speedMax,
                    float spread, float gravity) {
    ParticleStyle s;
    s.name = name;
    s.shape = shape;
    s.color = color;
    s.size = size;
    s.lifeMin = lifeMin;
    s.lifeMax = lifeMax;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.spread = spread;
    s.gravity = gravity;
    return s;
}

ParticleStyle with(ParticleStyle s, float drag, float grow = 0, float spin = 0, float stretch = 0) {
    s.drag = drag;
    s.grow = grow;
    s.spin = spin;
    s.stretch = stretch;
    return s;
}

// Impact bursts start 0-60 ms into their flight: the replay shows the impact in deep slow motion.
constexpr float kImpactHeadStart = 0.06f;

ShotEffects::Burst burst(ParticleStyle s, int count, float along = 0, bool surfaceTint = false) {
    return ShotEffects::Burst{std::move(s), count, along, surfaceTint};
}

// Fruit juice: the watermelon's red flesh, the apple's pale one.
Color juiceOf(const AS_BulletHiter* h) {
    if (h && h->breakbleObj == breakableObjEnum::watermelon) return {0.92f, 0.2f, 0.26f, 1};
    return {0.97f, 0.9f, 0.62f, 1};
}

} // namespace

const std::vector<ShotEffects::Burst>& ShotEffects::burstsOf(ImpactMaterial material) {
    static std::vector<Burst> wood = {
        burst(with(style("splinter", Shape::Sliver, {0.86f, 0.68f, 0.44f, 1}, 0.06f, 0.7f, 1.2f, 2, 5, 55, 1), 0.5f, 0, 720), 18),
        burst(with(style("wood_dust", Shape::Puff, {0.86f, 0.76f, 0.6f, 0.5f}, 0.035f, 0.5f, 0.9f, 0.4f, 1.2f, 60, -0.02f), 3, 0.12f), 5),
    };
    static std::vector<Burst> glass = {
        burst(with(style("shard", Shape::Shard, {0.82f, 0.93f, 1.0f, 0.85f}, 0.045f, 0.8f, 1.3f, 2, 6, 65, 1), 0.3f, 0, 900), 16, 0.35f),
        burst(style("glint", Shape::Quad, {1, 1, 1, 0.95f}, 0.016f, 0.2f, 0.4f, 1, 4, 80, 0.5f), 6),
    };
    static std::vector<Burst> fruit = {
        burst(with(style("juice", Shape::Puff, {1, 1, 1, 0.9f}, 0.028f, 0.5f, 0.9f, 1.5f, 4.5f, 60, 1.2f), 0.8f), 22, 0.3f, true),
        burst(with(style("pulp", Shape::Shard, {0.85f, 0.85f, 0.85f, 1}, 0.03f, 0.6f, 1.0f, 1, 3, 70, 1), 0.5f, 0, 500), 8, 0.2f, true),
    };
    static std::vector<Burst> metal = {
        burst(with(style("spark", Shape::Streak, {1, 0.85f, 0.4f, 1}, 0.008f, 0.2f, 0.45f, 5, 10, 70, 0.6f), 1.5f, 0, 0, 0.03f), 22),
        burst(style("spark_flash", Shape::Star, {1, 0.95f, 0.7f, 1}, 0.06f, 0.05f, 0.07f, 0, 0, 0, 0), 1),
    };
    static std::vector<Burst> ground = {
        burst(with(style("dust", Shape::Puff, {1, 1, 1, 0.55f}, 0.06f, 0.8f, 1.4f, 0.5f, 1.8f, 50, -0.03f), 2.5f, 0.35f), 10, 0, true),
        burst(with(style("grit", Shape::Shard, {0.7f, 0.7f, 0.7f, 1}, 0.015f, 0.4f, 0.8f, 2, 4, 35, 1), 0, 0, 600), 10, 0, true),
    };
    static std::vector<Burst> clay = {
        burst(with(style("chip", Shape::Shard, {1, 1, 1, 1}, 0.045f, 0.8f, 1.2f, 2, 5, 65, 1), 0.3f, 0, 800), 14, 0.3f, true),
        burst(with(style("clay_dust", Shape::Puff, {1, 1, 1, 0.45f}, 0.04f, 0.5f, 0.9f, 0.3f, 1, 60, -0.02f), 3, 0.15f), 4, 0, true),
    };
    static std::vector<Burst> rubber = {
        burst(with(style("shred", Shape::Sliver, {1, 1, 1, 1}, 0.04f, 0.5f, 0.9f, 1.5f, 3.5f, 90, 0.6f), 1.5f, 0, 600), 12, 0, true),
    };
    static std::vector<Burst> cloth = {
        burst(with(style("lint", Shape::Puff, {1, 1, 1, 0.7f}, 0.035f, 0.5f, 0.9f, 0.5f, 1.5f, 60, 0.1f), 3, 0.1f), 10, 0, true),
        burst(with(style("fibre", Shape::Sliver, {1, 1, 1, 1}, 0.02f, 0.5f, 0.8f, 1, 2.5f, 60, 0.8f), 1, 0, 400), 6, 0, true),
    };
    static const bool started = [] {
        for (auto* list : {&wood, &glass, &fruit, &metal, &ground, &clay, &rubber, &cloth})
            for (Burst& b : *list) b.style.headStart = kImpactHeadStart;
        return true;
    }();
    (void)started;
    switch (material) {
    case ImpactMaterial::Wood: return wood;
    case ImpactMaterial::Glass: return glass;
    case ImpactMaterial::Fruit: return fruit;
    case ImpactMaterial::Metal: return metal;
    case ImpactMaterial::Ground: return ground;
    case ImpactMaterial::Clay: return clay;
    case ImpactMaterial::Rubber: return rubber;
    case ImpactMaterial::Cloth: return cloth;
    }
    return ground;
}

const std::vector<ShotEffects::Burst>& ShotEffects::muzzleBursts() {
    static const std::vector<Burst> muzzle = {
        [] {
            ParticleStyle s = style("flash", Shape::Star, {1, 0.78f, 0.32f, 1}, 0.1f, 0.05f, 0.07f, 0, 0, 0, 0);
            s.fades = false;
            Burst b = burst(s, 1);
            b.anchored = true;
            return b;
        }(),
        [] {
            ParticleStyle s = style("flash_core", Shape::Puff, {1, 0.97f, 0.8f, 1}, 0.035f, 0.05f, 0.06f, 0, 0, 0, 0);
            s.fades = false;
            Burst b = burst(s, 1);
            b.anchored = true;
            return b;
        }(),
        burst(with(style("smoke", Shape::Puff, {0.82f, 0.82f, 0.82f, 0.16f}, 0.02f, 0.8f, 1.2f, 0.3f, 0.7f, 25, -0.05f), 2.5f, 0.06f), 5,
              1),
    };
    return muzzle;
}

void ShotEffects::awake() { instance = this; }

void ShotEffects::start() {
    if (SceneObject* w = weapon.get()) {
        weaponRestPos_ = w->localPosition();
        weaponRestRot_ = w->localRotation();
    }
}

void ShotEffects::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void ShotEffects::update() {
    if (recoilAge_ < 0) return;
    SceneObject* w = weapon.get();
    recoilAge_ += engine().time().deltaTime;
    const float t = recoilTime > 0 ? std::clamp(recoilAge_ / recoilTime, 0.0f, 1.0f) : 1.0f;
    if (w) {
        // Back at once, then home on an ease.
        const float k = (1 - t) * (1 - t) * recoilScale_;
        w->setLocalPosition(weaponRestPos_ + Vec3(0, 0.01f, -0.05f) * k);
        w->setLocalRotation(weaponRestRot_ * eulerToQuat(Vec3(-6.0f * k, 0, 0)));
    }
    if (t >= 1) recoilAge_ = -1;
}

int ShotEffects::emit(const std::vector<Burst>& bursts, const Vec3& at, const Vec3& normal, const Vec3& shotDir, const Color& surface,
                      float floor, std::string& styles, SceneObject* anchor) {
    ParticlePool* pool = getComponent<ParticlePool>();
    if (!pool) pool = ParticlePool::instance.get();
    if (!pool) return 0;
    int n = 0;
    for (const Burst& b : bursts) {
        const Vec3 d = glm::mix(normal, shotDir, b.along);
        const Color tint = b.surfaceTint ? surface : Color(1, 1, 1, 1);
        n += pool->emit(b.style, at, glm::length(d) > 1e-4f ? glm::normalize(d) : normal, tint, b.count, floor,
                        b.anchored ? anchor : nullptr);
        styles += (styles.empty() ? "" : "+") + b.style.name;
    }
    return n;
}

void ShotEffects::OnShot(const Gun& gun) {
    const int weaponIndex = StaticVariables::CurrentGun;
    SceneObject* eye = view.get();
    const Vec3 ahead = eye ? eye->forward() : gun.object().forward();
    if (gun.muzzleFlash) {
        std::string styles;
        const int n = emit(muzzleBursts(), gun.object().transformPoint(gun.muzzle), ahead, ahead, Color(1, 1, 1, 1), -1e9f, styles,
                           &gun.object());
        trace().event("effect").str("effect", "muzzle_flash").integer("weapon", weaponIndex).str("styles", styles).integer("particles", n);
    }
    // The kick: the view jumps up a little and its look control brings it back; the weapon
    // recoils against the hand.
    recoilScale_ = gun.muzzleFlash ? 1.0f : 0.5f;
    const float degrees = kickDegrees * recoilScale_;
    if (eye && eye->getComponent<CamRotateNew>() && degrees > 0) {
        ParticlePool* pool = getComponent<ParticlePool>();
        const float yaw = pool ? pool->random().range(-0.35f, 0.35f) * degrees : 0.0f;
        eye->setLocalRotation(eye->localRotation() * eulerToQuat(Vec3(-degrees, yaw, 0)));
    }
    recoilAge_ = 0;
    trace().event("effect").str("effect", "lens_shake").integer("weapon", weaponIndex).num("degrees", degrees);
}

void ShotEffects::OnImpact(const RaycastHit& hit, const Vec3& shotDir, const AS_BulletHiter* hitter) {
    if (!hit.object) return;
    ImpactSurface surface = impactSurfaceOf(*hit.object, hitter);
    if (surface.material == ImpactMaterial::Fruit) surface.color = juiceOf(hitter);
    // Lint and dust are paler than the cloth or ground they come off, or they vanish against it.
    const float pale = surface.material == ImpactMaterial::Cloth ? 0.55f : surface.material == ImpactMaterial::Ground ? 0.2f : 0.0f;
    const Color& c = surface.color;
    surface.color = Color(c.r + (1 - c.r) * pale, c.g + (1 - c.g) * pale, c.b + (1 - c.b) * pale, c.a);
    Vec3 normal = glm::length(hit.normal) > 1e-4f ? glm::normalize(hit.normal) : -shotDir;
    if (glm::dot(normal, shotDir) > 0) normal = -normal; // towards where the shot came from
    // What the pieces land on: the first thing under the point of impact.
    float floor = -1e9f;
    const Vec3 above = hit.point + normal * 0.05f;
    if (const auto down = physics::raycast(engine(), above, Vec3(0, -1, 0), 30)) floor = down->point.y;
    std::string styles;
    const int n = emit(burstsOf(surface.material), hit.point + normal * 0.01f, normal, shotDir, surface.color, floor, styles);
    trace()
        .event("effect")
        .str("effect", "impact")
        .str("material", std::string(EnumNames<ImpactMaterial>::names()[static_cast<size_t>(surface.material)]))
        .str("object", hit.object->path())
        .str("styles", styles)
        .integer("particles", n);
}

} // namespace ls
