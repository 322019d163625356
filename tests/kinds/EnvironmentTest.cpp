// The ten scenery sets as content: each loads hidden, shows with its own fog, sky and lens
// tint, has a ground that books a miss, keeps the play area clear and stays within a draw budget.
#include "KindsFixture.h"

#include "play/Environment.h"

#include <ls/Meshes.h>
#include <ls/Physics.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>

using namespace ls;
using namespace kindstest;

namespace {

// Where level targets stand: scenery must keep out of this box.
constexpr float kPlayHalfWidth = 10, kPlayNear = 7, kPlayFar = 45.5f, kPlayTop = 6.5f;
// Floor decals (rugs, paving) lie below this height and may cover the play area.
constexpr float kDecalTop = 0.05f;
constexpr size_t kMeshBudget = 150;

float distance(const Color& a, const Color& b) { return glm::length(Vec3(a.r - b.r, a.g - b.g, a.b - b.b)); }

void eachDescendant(SceneObject* o, const std::function<void(SceneObject*)>& f) {
    f(o);
    for (SceneObject* c : o->children()) eachDescendant(c, f);
}

class EnvironmentContent : public KindsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EnvironmentContent, LoadsHiddenShowsItsSettingsAndKeepsThePlayAreaClear) {
    const std::string name = GetParam();
    build("");
    Scene& scene = *engine.activeScene();
    scene.fog.enabled = false;
    SceneObject* env = instantiate(engine, "Env_" + name);
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->name(), name) << "the level handler finds the set by this name";
    EXPECT_FALSE(env->activeSelf()) << "hidden until its level shows it";
    frame();
    EXPECT_FALSE(scene.fog.enabled) << "a hidden set applies nothing";

    const Environment* e = env->getComponent<Environment>();
    ASSERT_NE(e, nullptr);
    EXPECT_GT(e->myFogDensity, 0.003f);
    EXPECT_LE(e->myFogDensity, 0.03f);
    EXPECT_LT(distance(e->myFogColor, e->mySkyBox.horizon), 0.3f) << "far scenery fades into the horizon";
    EXPECT_GT(distance(e->mySkyBox.top, e->mySkyBox.horizon), 0.05f) << "the sky has a gradient";
    EXPECT_GT(e->myCamLensColor.a, 0.0f);
    EXPECT_LT(e->myCamLensColor.a, 0.5f) << "the lens stays see-through";

    env->setActive(true);
    frame();
    EXPECT_TRUE(scene.fog.enabled);
    EXPECT_EQ(scene.fog.color, e->myFogColor);
    EXPECT_FLOAT_EQ(scene.fog.density, e->myFogDensity);
    EXPECT_EQ(scene.sky.top, e->mySkyBox.top);
    EXPECT_EQ(scene.sky.horizon, e->mySkyBox.horizon);
    EXPECT_EQ(scene.sky.bottom, e->mySkyBox.bottom);
    EXPECT_EQ(find("/Player/LensCam")->getComponent<Camera>()->tint, e->myCamLensColor);
    EXPECT_EQ(Environment::instance.get(), e);

    // Anywhere a target may stand, a shot into the ground books a miss.
    for (float x : {-kPlayHalfWidth, 0.0f, kPlayHalfWidth})
        for (float z : {kPlayNear, 25.0f, kPlayFar}) {
            const auto hit = physics::raycast(engine, Vec3(x, 20, z), Vec3(0, -1, 0));
            ASSERT_TRUE(hit.has_value()) << x << ", " << z;
            EXPECT_NEAR(hit->point.y, 0, 0.01f) << x << ", " << z;
            const AS_BulletHiter* h = hit->object->getComponent<AS_BulletHiter>();
            ASSERT_NE(h, nullptr) << hit->object->path();
            EXPECT_EQ(h->point, 0);
        }

    // A shot checks the 20 m behind its muzzle when it starts: nothing behind the player may be
    // struck there, or a shot aimed upwards would end as a miss on the ground at the player's back.
    for (float up : {0.0f, 10.0f, 25.0f, 45.0f})
        for (float side : {-20.0f, 0.0f, 20.0f}) {
            const Vec3 dir = glm::normalize(Vec3(std::sin(glm::radians(side)), std::tan(glm::radians(up)), std::cos(glm::radians(side))));
            const Vec3 muzzle(0, kShotY, 0);
            const auto behind = physics::raycast(engine, muzzle - dir * 20.0f, dir, 20.0f);
            EXPECT_FALSE(behind.has_value()) << "aimed " << up << " deg up, " << side
                                             << " deg aside: " << (behind ? behind->object->path() : "");
        }

    size_t meshes = 0;
    eachDescendant(env, [&](SceneObject* o) {
        const MeshRenderer* mr = o->getComponent<MeshRenderer>();
        if (!mr || !o->activeInHierarchy()) return;
        ++meshes;
        const glm::mat3 r = glm::mat3_cast(o->rotation());
        // A model fills the box of the primitive standing in for it.
        const Vec3 h = primitiveHalfExtents(meshLibrary().standIn(mr->mesh)) * glm::abs(o->lossyScale());
        Vec3 half(0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) half[i] += std::fabs(r[j][i]) * h[j];
        const Vec3 lo = o->position() - half, hi = o->position() + half;
        if (hi.y < kDecalTop) return;
        const bool inside = hi.x > -kPlayHalfWidth && lo.x < kPlayHalfWidth && hi.z > kPlayNear && lo.z < kPlayFar && lo.y < kPlayTop;
        EXPECT_FALSE(inside) << o->path() << " stands in the play area";
    });
    EXPECT_LE(meshes, kMeshBudget) << "cheap to draw";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Sets, EnvironmentContent,
                         ::testing::Values("desert1", "desert2", "interior", "green", "snow", "temple", "temple2", "temple3", "forest",
                                           "openArea"));

} // namespace
