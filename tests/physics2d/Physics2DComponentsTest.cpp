// 2D colliders as components: they follow their objects (pose, scale, layer, active state),
// kinematic bodies move their objects during physics steps, and ray casts report the object.
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Physics2D.h>
#include <ls/SceneObject.h>

#include <gtest/gtest.h>

namespace ls {
namespace {

class Physics2DComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { registerEngineComponents(); }
    void build(const std::string& json) { buildScene(e, parseJson(json, "inline.json"), "inline.json"); }
    std::string hitName(Vec2 from, Vec2 dir, uint32_t mask = PhysicsWorld2D::kAllLayers) {
        physics2d::sync(*e.activeScene());
        const auto h = physics2d::raycast(*e.activeScene(), from, dir, 20, mask);
        return h && h->object ? h->object->name() : "";
    }
    Engine e;
};

TEST_F(Physics2DComponentsTest, CollidersFollowTheirObjects) {
    build(R"({ "objects": [
        { "name": "Crate", "position": [5, 0, 3], "scale": [2, 1, 1], "components": [ { "type": "BoxCollider2D" } ] },
        { "name": "Ball", "position": [0, 4, 0], "components": [ { "type": "CircleCollider2D", "radius": 0.5, "offset": [0, 1] } ] },
        { "name": "Wedge", "position": [-4, 0, 0], "components": [ { "type": "PolygonCollider2D", "points": [[0, 1], [0, -1], [1, 0]] } ] } ] })");
    const auto h = physics2d::raycast(*e.activeScene(), {0, 0}, {1, 0}, 20);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->object->name(), "Crate");
    EXPECT_NEAR(h->distance, 4, 1e-5f) << "scaled in x, the z position does not matter";
    EXPECT_EQ(h->collider, e.find("/Crate")->getComponent<Collider2D>());
    EXPECT_NEAR(physics2d::raycast(*e.activeScene(), {0, 0}, {0, 1}, 20)->distance, 4.5f, 1e-5f) << "offset";
    EXPECT_NEAR(physics2d::raycast(*e.activeScene(), {-1, 0}, {-1, 0}, 20)->distance, 2, 1e-5f) << "the wedge's tip";

    SceneObject* crate = e.find("/Crate");
    crate->setPosition(Vec3(8, 0, 0));
    crate->setEulerAngles(Vec3(0, 0, 90)); // now 1 wide in x
    EXPECT_EQ(hitName({0, 0}, {1, 0}), "Crate");
    EXPECT_NEAR(physics2d::raycast(*e.activeScene(), {0, 0}, {1, 0}, 20)->distance, 7.5f, 1e-5f);
    crate->setLayer(5);
    EXPECT_EQ(hitName({0, 0}, {1, 0}, ~(1u << 5)), "");
    crate->setActive(false);
    EXPECT_EQ(hitName({0, 0}, {1, 0}), "") << "an inactive object's collider is out";
    crate->setActive(true);
    EXPECT_EQ(hitName({0, 0}, {1, 0}), "Crate");
    e.destroy(crate);
    e.frame(1.0 / 60);
    EXPECT_EQ(hitName({0, 0}, {1, 0}), "");
    EXPECT_EQ(e.activeScene()->physics2D().colliderCount(), 2);
}

TEST_F(Physics2DComponentsTest, KinematicBodiesMoveTheirObjectsInPhysicsSteps) {
    build(R"({ "objects": [
        { "name": "Mover", "position": [0, 0, 2], "rotation": [30, 0, 0],
          "components": [ { "type": "BoxCollider2D" }, { "type": "KinematicBody2D", "velocity": [1, 0.5], "angularVelocity": 90 } ] },
        { "name": "NoCollider", "components": [ { "type": "KinematicBody2D", "velocity": [1, 0] } ] } ] })");
    SceneObject* m = e.find("/Mover");
    const float tiltBefore = glm::dot(m->forward(), kForward); // cos 30 degrees
    for (int i = 0; i < 60; ++i) e.frame(1.0 / 60);
    // A second of physics steps (fixed 0.02 s): one unit right, half up, a quarter turn about z.
    EXPECT_NEAR(m->position().x, 1, 1e-3f);
    EXPECT_NEAR(m->position().y, 0.5f, 1e-3f);
    EXPECT_EQ(m->position().z, 2) << "z is left alone";
    EXPECT_NEAR(physics2d::poseOf(*m).angle, 90, 0.1f);
    EXPECT_NEAR(glm::dot(m->forward(), kForward), tiltBefore, 1e-4f) << "the tilt out of the plane stays";
    EXPECT_EQ(e.find("/NoCollider")->position(), Vec3(0));

    m->getComponent<KinematicBody2D>()->setEnabled(false);
    const Vec3 stopped = m->position();
    for (int i = 0; i < 10; ++i) e.frame(1.0 / 60);
    EXPECT_EQ(m->position(), stopped);
}

} // namespace
} // namespace ls
