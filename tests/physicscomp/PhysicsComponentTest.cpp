// The physics components on a scene: colliders follow their transforms, disabled ones drop out,
// bodies write back, triggers reach both objects.
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Physics.h>
#include <ls/Render.h>
#include <ls/Tween.h>

#include <gtest/gtest.h>

using namespace ls;

namespace {

// Adding 0.5 before the cast rounds to the nearest frame count, so a product such as 0.6 * 60 that
// lands just under 36 still gives 36 frames.
void runSeconds(Engine& e, double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) e.frame(1.0 / 60);
}

// Each test gets a new fixture and with it a new Engine; the component types are registered before
// the test body runs.
class PhysicsComponents : public ::testing::Test {
protected:
    void SetUp() override { registerEngineComponents(); }
    SceneObject* box(const std::string& name, Vec3 at) {
        SceneObject* o = e.createObject(name);
        o->setPosition(at);
        o->addComponent<BoxCollider>();
        return o;
    }
    // Casts from y = 10 straight down with the default layer mask. The result is empty on a miss,
    // so tests use it directly as a condition.
    std::optional<RaycastHit> down(float x, float z) { return physics::raycast(e, {x, 10, z}, {0, -1, 0}, 100); }
    Engine e;
};

TEST_F(PhysicsComponents, TweenedColliderIsHitAtItsNewPlaceAfterTheNextStep) {
    SceneObject* t = box("Target", {0, 0, 0});
    // No frame has run yet: a collider answers rays as soon as it has been added.
    ASSERT_TRUE(down(0, 0));
    tween::move(t, {5, 0, 0}, 0.5f).ease(EaseType::linear);
    // The tween lasts 0.5 s, so 0.6 s leaves a margin for it to finish.
    runSeconds(e, 0.6);
    // The tween has run; the collider moves with the next physics step.
    e.frame(1.0 / 60);
    EXPECT_FALSE(down(0, 0));
    auto h = down(5, 0);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->object, t);
    // The box is centred on y = 0 and its top face lies at 0.5, so the ray from above stops there
    // with the normal pointing up.
    EXPECT_NEAR(h->point.y, 0.5f, 1e-5);
    EXPECT_NEAR(h->normal.y, 1, 1e-5);
}

TEST_F(PhysicsComponents, DisabledOrInactiveCollidersAreMissedUntilEnabled) {
    SceneObject* t = box("Target", {0, 0, 0});
    auto* c = t->getComponent<BoxCollider>();
    c->setEnabled(false);
    EXPECT_FALSE(down(0, 0));
    c->setEnabled(true);
    EXPECT_TRUE(down(0, 0));
    t->setActive(false);
    EXPECT_FALSE(down(0, 0));
    t->setActive(true);
    EXPECT_TRUE(down(0, 0));
    t->setLayer(2);
    e.frame(0.02); // layer and flag changes reach the world with the next physics step
    EXPECT_FALSE(down(0, 0)) << "layer 2 ignores ray casts by default";
    EXPECT_TRUE(physics::raycast(e, {0, 10, 0}, {0, -1, 0}, 100, 1u << 2));
    e.destroy(t);
    e.frame(1.0 / 60);
    EXPECT_FALSE(physics::raycast(e, {0, 10, 0}, {0, -1, 0}, 100, ~0u));
}

TEST_F(PhysicsComponents, MeshColliderTakesThePrimitiveShapeAndAllHitsAreSorted) {
    SceneObject* ball = e.createObject("Ball");
    ball->setPosition({0, 0, 10});
    ball->setLocalScale(Vec3(2));
    // The mesh is chosen before the collider is added, because the collider takes its shape from
    // the renderer's mesh.
    ball->addComponent<MeshRenderer>().mesh = PrimitiveMesh::Sphere;
    ball->addComponent<MeshCollider>();
    // The nearer box is created after the ball, so finding it first in the hits shows an order by
    // distance and not by creation.
    SceneObject* near = box("Near", {0, 0, 5});
    auto hits = physics::raycastAll(e, {0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, near);
    // The front face of the box is at 5 - 0.5 = 4.5; the ball's nearest point is at 10 - 1 = 9.
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-5);
    EXPECT_EQ(hits[1].object, ball);
    EXPECT_NEAR(hits[1].distance, 9.0f, 1e-5) << "unit sphere mesh scaled by 2: radius 1";
}

TEST_F(PhysicsComponents, MeshColliderStandInIsAsTallAsItsMesh) {
    // A ray straight down onto the middle of each unit mesh standing at the origin meets the
    // stand-in where the mesh's top is: box, sphere and cone 0.5 up, cylinder and capsule 1.
    const std::pair<PrimitiveMesh, float> cases[] = {{PrimitiveMesh::Box, 0.5f},
                                                     {PrimitiveMesh::Sphere, 0.5f},
                                                     {PrimitiveMesh::Cone, 0.5f},
                                                     {PrimitiveMesh::Cylinder, 1.0f},
                                                     {PrimitiveMesh::Capsule, 1.0f}};
    float x = 0;
    for (const auto& [mesh, top] : cases) {
        SceneObject* o = e.createObject("Mesh");
        o->setPosition({x, 0, 0});
        o->addComponent<MeshRenderer>().mesh = mesh;
        o->addComponent<MeshCollider>();
        e.frame(1.0 / 60);
        const auto hit = physics::raycast(e, {x, 10, 0}, {0, -1, 0}, 100, ~0u);
        ASSERT_TRUE(hit) << static_cast<int>(mesh);
        EXPECT_NEAR(hit->point.y, top, 1e-4) << static_cast<int>(mesh);
        x += 5;
    }
}

TEST_F(PhysicsComponents, BodiesFallWriteBackAndCanBeRemovedAtRunTime) {
    SceneObject* b = box("Crate", {0, 10, 0});
    auto& rb = b->addComponent<RigidBody>();
    rb.angularDrag = 0;
    runSeconds(e, 1.0);
    // Free fall over 1 s covers about 4.9 of the starting 10, which leaves y near 5.1. The bounds
    // of 4 and 6 leave room for the error of stepwise integration.
    const float y1 = b->position().y;
    EXPECT_LT(y1, 6.0f) << "fell about 4.9 m";
    EXPECT_GT(y1, 4.0f);
    EXPECT_LT(rb.velocity().y, -9.0f);
    // Destroys only the component, not the crate. The reference rb must not be used from here on.
    e.destroy(&rb);
    e.frame(1.0 / 60);
    // The height is read one frame after the removal, so the exact comparison below covers only
    // frames that run without the body.
    const float y2 = b->position().y;
    runSeconds(e, 0.5);
    EXPECT_EQ(b->position().y, y2) << "without its body the collider is static";
    EXPECT_TRUE(down(0, 0)) << "and still answers ray casts";
}

TEST_F(PhysicsComponents, ForceAndImpulseChangeVelocity) {
    SceneObject* b = box("B", {0, 0, 0});
    auto& rb = b->addComponent<RigidBody>();
    rb.useGravity = false;
    rb.mass = 2;
    // Mass and gravity are set before apply(), and one frame runs before the first push is
    // measured.
    rb.apply();
    e.frame(1.0 / 60);
    rb.addForce({0, 0, 10}, PhysicsWorld::ForceMode::Impulse);
    // An impulse of 10 on a mass of 2 gives 5 without any step in between.
    EXPECT_NEAR(rb.velocity().z, 5, 1e-4) << "J/m at once";
    rb.setVelocity({0, 0, 0});
    rb.addForce({100, 0, 0}, PhysicsWorld::ForceMode::Force);
    // The fixed step is made as long as the frame that follows, so that one frame stands for one
    // physics step. A force of 100 on a mass of 2 then adds 100 * 0.02 / 2 = 1 to the velocity.
    e.time().fixedDeltaTime = 0.02f;
    e.frame(0.02);
    EXPECT_NEAR(rb.velocity().x, 100 * 0.02 / 2, 1e-3) << "F dt / m over one step";
}

// Records the name of the other object on each entry, so a test can check the count, the order and
// the partner in a single comparison.
class TriggerCounter : public Component {
public:
    std::vector<std::string> seen;
    void onTriggerEnter(Collider& other) override { seen.push_back(other.object().name()); }
};

TEST_F(PhysicsComponents, TriggerEnterReachesBothObjectsOncePerEntry) {
    SceneObject* zone = box("Zone", {0, 0, 0});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    auto& zc = zone->addComponent<TriggerCounter>();
    SceneObject* mover = e.createObject("Mover");
    mover->setPosition({-5, 0, 0});
    mover->addComponent<SphereCollider>().radius = 0.25f;
    auto& body = mover->addComponent<RigidBody>();
    // A kinematic body leaves the path to the tween, so gravity doesn't pull the mover out of line
    // with the zone.
    body.isKinematic = true;
    body.apply();
    auto& mc = mover->addComponent<TriggerCounter>();
    // Two ping-pong legs of 1 s each, from x = -5 to 5 and back, pass the zone near 0.5 s and 1.5
    // s, hence two entries. The run of 2.5 s outlasts both.
    tween::move(mover, {5, 0, 0}, 1).ease(EaseType::linear).loop(LoopType::PingPong, 2);
    runSeconds(e, 2.5);
    EXPECT_EQ(zc.seen, (std::vector<std::string>{"Mover", "Mover"})) << "in and out twice";
    EXPECT_EQ(mc.seen, (std::vector<std::string>{"Zone", "Zone"}));
    // The mover has ended back at x = -5, so this ray could only meet the zone, and that is a
    // trigger.
    EXPECT_FALSE(physics::raycast(e, {0, 10, 0}, {0, -1, 0}, 100)) << "triggers are not hit by rays";
}

} // namespace
