// The fan build against the one-by-one build on random scenes: boxes, circles and polygons,
// turned, some over the emitter, some touching the edges of the cone, some moving, on layers
// the light may leave out. Both emitters must give the same triangles, the same object on every
// ray and the same notifications in the same order.
#include "Fixture.h"

#include "light2d/Light2DRenderer.h"

#include <ls/Physics2D.h>
#include <ls/Random.h>
#include <ls/Render.h>

#include <cmath>
#include <numbers>

using namespace ls;
using namespace light2dtest;

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180;

Vec2 turned(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

class Light2DEquivalenceTest : public Light2DFixture {
protected:
    struct Scene {
        Light2DEmitter* fan = nullptr;
        Light2DEmitter* reference = nullptr;
    };

    // The emitter's direction of angle theta (degrees) in world space, for its rotation.
    static Vec2 rayDirection(const SceneObject& light, float theta) {
        const Vec3 d = light.rotation() * Vec3(std::sin(theta * kDeg), std::cos(theta * kDeg), 0);
        return {d.x, d.y};
    }

    void addObstacle(Engine& eng, Random& rng, const SceneObject& light, float size, float cone, int index) {
        SceneObject* o = eng.createObject("Obstacle" + std::to_string(index));
        o->setLayer(rng.range(0, 4));
        const Vec3 p = light.position();
        const Vec2 centre(p.x, p.y);
        const float angle = rng.value() < 0.3 ? 0.0f : rng.range(-180.0f, 180.0f);
        o->setEulerAngles(Vec3(0, 0, angle));
        const int kind = rng.range(0, 3);
        Vec2 corner(0); // a corner in the object's local space, or the circle's radius along x
        if (kind == 0) {
            auto& b = o->addComponent<BoxCollider2D>();
            b.size = {rng.range(0.05f, 2.5f), rng.range(0.05f, 2.5f)};
            corner = b.size * 0.5f;
        } else if (kind == 1) {
            auto& c = o->addComponent<CircleCollider2D>();
            c.radius = rng.range(0.03f, 1.5f);
            corner = {c.radius, 0};
        } else {
            auto& poly = o->addComponent<PolygonCollider2D>();
            poly.points.clear();
            const int n = rng.range(3, 10);
            const float r = rng.range(0.1f, 1.5f);
            for (int i = 0; i < n; ++i) poly.points.push_back(turned({r * rng.range(0.3f, 1.0f), 0}, rng.range(0.0f, 360.0f)));
            corner = poly.points[0];
        }
        Vec2 at;
        const double where = rng.value();
        if (where < 0.1) {
            at = centre + Vec2(rng.range(-0.2f, 0.2f), rng.range(-0.2f, 0.2f)); // over the emitter
        } else if (where < 0.15) {
            at = centre - turned(corner, angle); // a corner (or the outline) on the emitter
        } else if (where < 0.35) {
            // A corner (or the circle's outline) on the first or the last ray of the cone.
            const float theta = rng.value() < 0.5 ? 0.0f : cone;
            const Vec2 on = centre + rayDirection(light, theta) * rng.range(0.05f, 0.6f) * size;
            at = on - turned(corner, angle);
        } else {
            at = centre + turned({rng.range(0.0f, 0.7f) * size, 0}, rng.range(0.0f, 360.0f));
        }
        o->setPosition(Vec3(at.x, at.y, rng.range(-1.0f, 1.0f)));
        if (rng.value() < 0.2) {
            auto& k = o->addComponent<KinematicBody2D>();
            k.velocity = {rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f)};
            k.angularVelocity = rng.range(-200.0f, 200.0f);
            k.apply();
        }
    }

    Scene randomScene(Engine& eng, Random& rng) {
        SceneObject* light = eng.createObject("Light");
        light->setPosition(Vec3(rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f), rng.range(-0.5f, 0.5f)));
        const double turn = rng.value();
        if (turn < 0.6) light->setEulerAngles(Vec3(0, 0, rng.range(0.0f, 360.0f)));
        else if (turn < 0.7) light->setEulerAngles(Vec3(rng.range(-25.0f, 25.0f), rng.range(-25.0f, 25.0f), rng.range(0.0f, 360.0f)));
        const float size = rng.range(0.5f, 12.0f);
        const double c = rng.value();
        const float cone = c < 0.5 ? 360.0f : c < 0.55 ? 0.0f : rng.range(0.1f, 360.0f);
        const int details[] = {3, 4, 5, 37, 200, 721, 1500};
        const int detail = rng.value() < 0.8 ? details[rng.range(0, 7)] : rng.range(4, 1200);
        const uint32_t mask = rng.value() < 0.7 ? PhysicsWorld2D::kAllLayers : static_cast<uint32_t>(rng.range(0, 16));
        const bool directional = rng.value() < 0.15;
        const int obstacles = rng.range(0, 31);
        for (int i = 0; i < obstacles; ++i) addObstacle(eng, rng, *light, size, cone, i);

        Scene s;
        for (Light2DEmitter::RayCasting casting : {Light2DEmitter::RayCasting::Fan, Light2DEmitter::RayCasting::OneByOne}) {
            SceneObject* cam = eng.createObject(casting == Light2DEmitter::RayCasting::Fan ? "FanCamera" : "ReferenceCamera");
            cam->addComponent<Camera>();
            auto& renderer = cam->addComponent<Light2DRenderer>();
            SceneObject* holder = light;
            if (casting == Light2DEmitter::RayCasting::OneByOne) {
                holder = eng.createObject("ReferenceLight");
                holder->setPosition(light->position());
                holder->setRotation(light->rotation());
            }
            auto& l = holder->addComponent<Light2DEmitter>();
            l.assignedRenderers.push_back(&renderer);
            l.rayCasting = casting;
            l.enableEvents = true;
            l.lightType = directional ? Light2DEmitter::Light2DType::Directional : Light2DEmitter::Light2DType::Radial;
            l.lightSize = size;
            l.coneAngle = cone;
            l.lightDetail = detail;
            l.shadowMask = mask;
            (casting == Light2DEmitter::RayCasting::Fan ? s.fan : s.reference) = &l;
        }
        return s;
    }

    std::vector<BeamEvent> eventsOf(const Light2DEmitter* l) const {
        std::vector<BeamEvent> out;
        for (const BeamEvent& ev : events)
            if (ev.emitter == l) out.push_back({ev.kind, ev.object, nullptr});
        return out;
    }

    // Returns the number of rays that hit something.
    int expectSameBuild(const Scene& s, const std::string& what) {
        const auto& a = s.fan->mesh->triangles;
        const auto& b = s.reference->mesh->triangles;
        EXPECT_EQ(a.size(), b.size()) << what;
        const float tolerance = 1e-5f * s.fan->lightSize;
        int wrong = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()) && wrong < 3; ++i)
            for (size_t k = 0; k < 3; ++k)
                if (glm::length(a[i].points[k] - b[i].points[k]) > tolerance) {
                    ++wrong;
                    ADD_FAILURE() << what << " triangle " << i << " corner " << k << " differs by "
                                  << glm::length(a[i].points[k] - b[i].points[k]);
                }
        const auto& ha = s.fan->lastRayHits();
        const auto& hb = s.reference->lastRayHits();
        EXPECT_EQ(ha.size(), hb.size()) << what;
        int hits = 0;
        for (size_t k = 0; k < std::min(ha.size(), hb.size()); ++k) {
            const std::string na = ha[k] ? ha[k]->name() : "-", nb = hb[k] ? hb[k]->name() : "-";
            if (na != nb && wrong++ < 3) ADD_FAILURE() << what << " ray " << k << ": fan " << na << ", one by one " << nb;
            hits += ha[k] ? 1 : 0;
        }
        EXPECT_EQ(eventsOf(s.fan), eventsOf(s.reference)) << what;
        return hits;
    }
};

TEST_F(Light2DEquivalenceTest, FanBuildEqualsOneByOneOnAThousandRandomScenes) {
    Random rng(18);
    long rays = 0, hits = 0, notified = 0, radialBuilds = 0, swept = 0;
    for (int n = 0; n < 1000; ++n) {
        Engine eng;
        const Scene s = randomScene(eng, rng);
        events.clear();
        // Three builds (at start, then one per frame) with the kinematic obstacles moving.
        for (int f = 0; f < 2; ++f) {
            eng.frame(1.0 / 30);
            hits += expectSameBuild(s, "scene " + std::to_string(n) + " frame " + std::to_string(f));
            rays += static_cast<long>(s.fan->lastRayHits().size());
            // (A fan of fewer than eight rays is cast ray by ray.)
            if (s.fan->lightType == Light2DEmitter::Light2DType::Radial && s.fan->lightDetail >= 7) {
                ++radialBuilds;
                swept += eng.activeScene()->physics2D().lastFanStats().swept ? 1 : 0;
            }
        }
        notified += static_cast<long>(events.size());
        if (HasFailure()) break;
    }
    // The scenes are worth the name: many rays hit, many do not, and there is plenty to report.
    EXPECT_GT(hits, rays / 10);
    EXPECT_LT(hits, rays * 9 / 10);
    EXPECT_GT(notified, 5000);
    // And the fan build really swept (the one-by-one build casts single rays only).
    EXPECT_EQ(swept, radialBuilds);
}

} // namespace
