// Rigid bodies and triggers of the physics world.
#include <ls/PhysicsWorld.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ls {
namespace {

// Drives a PhysicsWorld directly in fixed steps of 0.02 s and compares poses, velocities and
// trigger events with values worked out by hand. The pattern is the same throughout: add
// colliders, turn some into bodies with addBody, step, then read the state. A collider without a
// body acts as static, one with isKinematic follows setPose, and the rest are moved by the
// simulation. Trigger events belong to the latest step, so they are read after each one.
constexpr float kDt = 0.02f;

// size is the full edge length: the ground boxes below are 1 high and centred at y -0.5, which
// puts their top at 0, and a unit box rests on them at y 0.5.
ShapeDesc box(Vec3 size) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.size = size;
    return s;
}
// center shifts the shape relative to its owner; the pose stays that of the owner.
ShapeDesc sphere(float radius, Vec3 center = Vec3(0)) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}
Pose at(Vec3 p) { return Pose{p, Quat(1, 0, 0, 0), Vec3(1)}; }

// Collects what the write-back would visit. Static and kinematic colliders do not appear, and
// neither do sleeping bodies, so an empty list is the sign that a scene has come to rest.
std::vector<ColliderId> movedIds(const PhysicsWorld& world) {
    std::vector<ColliderId> ids;
    world.forEachMovedBody([&](ColliderId id, const Pose&) { ids.push_back(id); });
    return ids;
}

TEST(PhysicsBody, FreeFallFollowsTheSemiImplicitClosedForm) {
    PhysicsWorld world;
    // The shape sits 1 m above its owner: the owner's pose must fall the same way.
    const ColliderId id = world.addCollider(sphere(0.5f, {0, 1, 0}), at({2, 10, -3}), 0, false, 0);
    world.addBody(id, {.mass = 2, .drag = 0, .angularDrag = 0});
    const double g = 9.81, y0 = 10;
    const int steps = 50; // 1 s
    for (int n = 1; n <= steps; ++n) {
        world.step(kDt);
        // Bullet integrates semi-implicitly (v += g dt, then y += v dt), so after n steps
        // y = y0 - g dt^2 n (n + 1) / 2. The continuous y0 - g t^2 / 2 differs from it by
        // g t dt / 2, which is 0.098 m after 1 s: far more than 1e-3, so the test compares
        // against the discrete form and only checks that offset against the continuous one.
        const double discrete = y0 - g * kDt * kDt * n * (n + 1) / 2.0;
        ASSERT_NEAR(world.pose(id).position.y, discrete, 1e-3) << "step " << n;
    }
    const double t = steps * kDt;
    const Pose p = world.pose(id);
    EXPECT_NEAR(p.position.y - (y0 - g * t * t / 2), -g * t * kDt / 2, 1e-3);
    EXPECT_NEAR(world.velocity(id).y, -g * t, 1e-4);
    EXPECT_FLOAT_EQ(p.position.x, 2);
    EXPECT_FLOAT_EQ(p.position.z, -3);
    EXPECT_NEAR(glm::length(world.angularVelocity(id)), 0, 1e-6);

    // The write-back sees the same pose.
    int visits = 0;
    world.forEachMovedBody([&](ColliderId moved, const Pose& pose) {
        ++visits;
        EXPECT_EQ(moved, id);
        EXPECT_EQ(pose.position, p.position);
    });
    EXPECT_EQ(visits, 1);
}

TEST(PhysicsBody, ForceActsOverOneStepImpulseAtOnce) {
    for (const float mass : {0.5f, 2.0f, 10.0f}) {
        SCOPED_TRACE(mass);
        PhysicsWorld world;
        const ColliderId id = world.addCollider(box(Vec3(1)), at({0, 0, 0}), 0, false, 0);
        world.addBody(id, {.mass = mass, .drag = 0, .angularDrag = 0, .useGravity = false});

        const Vec3 force(3, -1, 2);
        world.addForce(id, force, PhysicsWorld::ForceMode::Force);
        EXPECT_EQ(world.velocity(id), Vec3(0)); // nothing until the step
        world.step(kDt);
        const Vec3 afterForce = force * kDt / mass;
        EXPECT_NEAR(world.velocity(id).x, afterForce.x, 1e-6);
        EXPECT_NEAR(world.velocity(id).y, afterForce.y, 1e-6);
        EXPECT_NEAR(world.velocity(id).z, afterForce.z, 1e-6);
        world.step(kDt); // the force was used up
        EXPECT_NEAR(glm::length(world.velocity(id) - afterForce), 0, 1e-6);

        const Vec3 impulse(0, 0, 5);
        world.addForce(id, impulse, PhysicsWorld::ForceMode::Impulse);
        const Vec3 afterImpulse = afterForce + impulse / mass;
        EXPECT_NEAR(glm::length(world.velocity(id) - afterImpulse), 0, 1e-5);
        const Vec3 before = world.pose(id).position;
        world.step(kDt);
        EXPECT_NEAR(glm::length(world.velocity(id) - afterImpulse), 0, 1e-5);
        EXPECT_NEAR(glm::length(world.pose(id).position - (before + afterImpulse * kDt)), 0, 1e-5);
    }
}

TEST(PhysicsBody, StaticAndKinematicIgnoreForcesAndVelocities) {
    PhysicsWorld world;
    const ColliderId fixed = world.addCollider(box(Vec3(1)), at({0, 0, 0}), 0, false, 0);
    const ColliderId kinematic = world.addCollider(box(Vec3(1)), at({5, 0, 0}), 0, false, 0);
    world.addBody(kinematic, {.isKinematic = true});
    // fixed has no body at all and kinematic has one that only follows its pose; the calls must be
    // accepted for both and move neither.
    for (const ColliderId id : {fixed, kinematic}) {
        world.addForce(id, {0, 100, 0}, PhysicsWorld::ForceMode::Impulse);
        world.addForce(id, {0, 100, 0}, PhysicsWorld::ForceMode::Force);
        world.setVelocity(id, {1, 0, 0});
    }
    for (int i = 0; i < 10; ++i) world.step(kDt);
    EXPECT_EQ(world.pose(fixed).position, Vec3(0, 0, 0));
    EXPECT_EQ(world.pose(kinematic).position, Vec3(5, 0, 0));
    EXPECT_EQ(world.velocity(fixed), Vec3(0));
    EXPECT_TRUE(movedIds(world).empty());
}

TEST(PhysicsBody, DragDecaysVelocityExponentially) {
    PhysicsWorld world;
    const ColliderId id = world.addCollider(sphere(0.5f), at({0, 0, 0}), 0, false, 0);
    world.addBody(id, {.mass = 1, .drag = 1, .angularDrag = 2, .useGravity = false});
    world.setVelocity(id, {10, 0, 0});
    world.setAngularVelocity(id, {0, 5, 0});
    for (int i = 0; i < 50; ++i) world.step(kDt);
    // Fifty steps make 1 s, so the expected values are 10 / e = 3.679 and 5 / e^2 = 0.677. The
    // tolerance is tight enough to tell this from a linear factor per step: 0.98^50 * 10 would
    // give 3.642.
    EXPECT_NEAR(world.velocity(id).x, 10 * std::exp(-1.0), 1e-3);
    EXPECT_NEAR(world.angularVelocity(id).y, 5 * std::exp(-2.0), 1e-3);
}

TEST(PhysicsBody, GravityCanChangeAndBeSwitchedOff) {
    PhysicsWorld world;
    EXPECT_EQ(world.gravity(), Vec3(0, -9.81f, 0));
    const ColliderId ground = world.addCollider(box({20, 1, 20}), at({0, -0.5f, 0}), 0, false, 0);
    const ColliderId resting = world.addCollider(box(Vec3(1)), at({0, 0.5f, 0}), 0, false, 0);
    const ColliderId floating = world.addCollider(box(Vec3(1)), at({5, 3, 0}), 0, false, 0);
    world.addBody(resting, {});
    world.addBody(floating, {.useGravity = false});
    // Long enough for the resting box to fall asleep: nothing moves any more.
    for (int i = 0; i < 300; ++i) world.step(kDt);
    world.step(kDt);
    EXPECT_TRUE(movedIds(world).empty());
    EXPECT_EQ(world.pose(floating).position, Vec3(5, 3, 0));

    // Reversed gravity reaches the sleeping body too.
    world.setGravity({0, 5, 0});
    EXPECT_EQ(world.gravity(), Vec3(0, 5, 0));
    for (int i = 0; i < 25; ++i) world.step(kDt);
    EXPECT_GT(world.pose(resting).position.y, 1.0f); // 0.5 + 5 * 0.5^2 / 2 = 1.125
    EXPECT_EQ(world.pose(floating).position, Vec3(5, 3, 0));
    world.setBody(floating, {.useGravity = true});
    for (int i = 0; i < 25; ++i) world.step(kDt);
    EXPECT_GT(world.pose(floating).position.y, 3.5f);
    EXPECT_TRUE(world.valid(ground));
}

TEST(PhysicsBody, SleepingBodiesWakeWhenTheirSupportMovesOrGoes) {
    PhysicsWorld world;
    const ColliderId ground = world.addCollider(box({20, 1, 20}), at({0, -0.5f, 0}), 0, false, 0);
    const ColliderId crate = world.addCollider(box(Vec3(1)), at({0, 0.5f, 0}), 0, false, 0);
    const ColliderId other = world.addCollider(box(Vec3(1)), at({4, 0.5f, 0}), 0, false, 0);
    const ColliderId stackBottom = world.addCollider(box(Vec3(1)), at({-4, 0.5f, 0}), 0, false, 0);
    const ColliderId stackTop = world.addCollider(box(Vec3(1)), at({-4, 1.5f, 0}), 0, false, 0);
    for (const ColliderId id : {crate, other, stackBottom, stackTop}) world.addBody(id, {});
    for (int i = 0; i < 300; ++i) world.step(kDt);
    world.step(kDt);
    ASSERT_TRUE(movedIds(world).empty());
    // The settled height is measured, not taken as 0.5, because a resting contact may settle
    // slightly off the ideal value.
    const float y = world.pose(crate).position.y;

    // A body taken from under a sleeping one.
    const float topY = world.pose(stackTop).position.y;
    // The upper box has 1 m to fall onto the ground, which takes about 0.45 s; the 30 steps give
    // it 0.6 s.
    world.removeCollider(stackBottom);
    for (int i = 0; i < 30; ++i) world.step(kDt);
    EXPECT_LT(world.pose(stackTop).position.y, topY - 0.5f);

    // Lowers the ground's top from 0 to -1 without touching the sleeping boxes. They have to be
    // woken by the change, fall 1 m and settle within 0.6 s.
    world.setPose(ground, at({0, -1.5f, 0}));
    for (int i = 0; i < 30; ++i) world.step(kDt);
    EXPECT_NEAR(world.pose(crate).position.y, y - 1, 0.05f);
    EXPECT_NEAR(world.pose(other).position.y, y - 1, 0.05f);

    // Taking the support away altogether.
    for (int i = 0; i < 300; ++i) world.step(kDt);
    // The 300 steps before this let the boxes fall asleep again on the lowered ground. Disabling
    // it must wake them; they already lie 1 m below y, and 0.6 s of free fall adds about 1.8 m,
    // well past the 2 m asked for.
    world.setEnabled(ground, false);
    for (int i = 0; i < 30; ++i) world.step(kDt);
    EXPECT_LT(world.pose(crate).position.y, y - 2);
}

TEST(PhysicsBody, KinematicBodyPushesWhatItMovesInto) {
    PhysicsWorld world;
    world.setGravity({0, 0, 0});
    const ColliderId pusher = world.addCollider(box(Vec3(1)), at({-3, 0, 0}), 0, false, 0);
    world.addBody(pusher, {.isKinematic = true});
    const ColliderId ball = world.addCollider(sphere(0.5f), at({0, 0, 0}), 0, false, 0);
    world.addBody(ball, {});
    for (int i = 1; i <= 150; ++i) {
        world.setPose(pusher, at({-3 + 2.0f * kDt * i, 0, 0})); // 2 m/s
        world.step(kDt);
    }
    EXPECT_NEAR(world.velocity(pusher).x, 2, 1e-3);
    EXPECT_GT(world.velocity(ball).x, 1.5f);
    EXPECT_GT(world.pose(ball).position.x, world.pose(pusher).position.x);
    // The write-back only lists dynamic bodies.
    EXPECT_EQ(movedIds(world), std::vector<ColliderId>{ball});
}

TEST(PhysicsBody, RemovingABodyLeavesAStaticCollider) {
    PhysicsWorld world;
    const ColliderId ground = world.addCollider(box({20, 1, 20}), at({0, -0.5f, 0}), 0, false, 0);
    const ColliderId lower = world.addCollider(box(Vec3(1)), at({0, 0.5f, 0}), 0, false, 0);
    const ColliderId upper = world.addCollider(box(Vec3(1)), at({0, 1.5f, 0}), 0, false, 0);
    const ColliderId falling = world.addCollider(box(Vec3(1)), at({5, 20, 0}), 0, false, 0);
    for (const ColliderId id : {lower, upper, falling}) world.addBody(id, {});
    for (int i = 0; i < 60; ++i) world.step(kDt);

    // Mid-fall and mid-contact.
    world.setVelocity(falling, {0, -3, 0});
    const Pose fallingPose = world.pose(falling);
    world.removeBody(falling);
    world.removeBody(lower);
    EXPECT_FALSE(world.hasBody(falling));
    EXPECT_TRUE(world.valid(falling));
    EXPECT_EQ(world.velocity(falling), Vec3(0));
    EXPECT_NEAR(glm::length(world.pose(falling).position - fallingPose.position), 0, 1e-5);
    for (int i = 0; i < 60; ++i) {
        world.step(kDt);
        for (const ColliderId id : movedIds(world)) ASSERT_EQ(id, upper);
    }
    EXPECT_NEAR(glm::length(world.pose(falling).position - fallingPose.position), 0, 1e-5);
    EXPECT_NEAR(world.pose(upper).position.y, 1.5f, 0.05f); // still resting on the now static one

    const auto hit = world.raycast({-5, fallingPose.position.y, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, falling);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);

    // And it can become a body again.
    world.addBody(falling, {});
    for (int i = 0; i < 40; ++i) world.step(kDt);
    EXPECT_LT(world.pose(falling).position.y, fallingPose.position.y - 1);
    world.removeCollider(lower);
    for (int i = 0; i < 20; ++i) world.step(kDt);
    EXPECT_LT(world.pose(upper).position.y, 1.4f);
    EXPECT_TRUE(world.valid(ground));
}

// Steps once after putting `probe` at each x along the line through the trigger at the origin.
struct TriggerRun {
    // Sums over the whole walk, since the world's own lists cover one step.
    int enters = 0, exits = 0;
    // Pairs from the latest step that had an enter; later steps without one leave them in place.
    std::vector<TriggerPair> lastEnters;
};
// The last x is where the probe stays, so a following call or step starts from there.
TriggerRun moveThrough(PhysicsWorld& world, ColliderId probe, const std::vector<float>& xs) {
    TriggerRun run;
    for (const float x : xs) {
        world.setPose(probe, at({x, 0, 0}));
        world.step(kDt);
        run.enters += static_cast<int>(world.triggerEnters().size());
        run.exits += static_cast<int>(world.triggerExits().size());
        if (!world.triggerEnters().empty()) run.lastEnters = world.triggerEnters();
    }
    return run;
}

TEST(PhysicsTrigger, EnterFiresOncePerEntry) {
    PhysicsWorld world;
    world.setGravity({0, 0, 0});
    // The box reaches from -1 to 1 and the probe has radius 0.25, so they overlap while x is
    // between -1.25 and 1.25.
    const ColliderId trigger = world.addCollider(box(Vec3(2)), at({0, 0, 0}), 0, true, 0);
    const ColliderId probe = world.addCollider(sphere(0.25f), at({-5, 0, 0}), 0, false, 0);
    // At least one side of a trigger pair needs a body; a kinematic one can be placed by setPose.
    world.addBody(probe, {.isKinematic = true});

    // Outside, enter, stay, stay, leave, outside, enter again.
    TriggerRun run = moveThrough(world, probe, {-3, -0.5f, 0, 0.5f, 3, 4, 0});
    // Enters at -0.5 and at the final 0, and one exit at 3; the walk ends inside, so the second
    // exit is still to come.
    EXPECT_EQ(run.enters, 2);
    EXPECT_EQ(run.exits, 1);
    ASSERT_EQ(run.lastEnters.size(), 1u);
    EXPECT_EQ(run.lastEnters[0].trigger, trigger);
    EXPECT_EQ(run.lastEnters[0].other, probe);
    EXPECT_FALSE(run.lastEnters[0].otherIsTrigger);

    // Step by step: the enter shows on the step that began overlapping, and only there.
    world.setPose(probe, at({3, 0, 0}));
    world.step(kDt);
    EXPECT_EQ(world.triggerExits().size(), 1u);
    world.setPose(probe, at({0.9f, 0, 0}));
    world.step(kDt);
    EXPECT_EQ(world.triggerEnters().size(), 1u);
    world.step(kDt);
    EXPECT_TRUE(world.triggerEnters().empty());
    EXPECT_TRUE(world.triggerExits().empty());
}

TEST(PhysicsTrigger, FallingBodyEntersOnceAndIsNotStopped) {
    PhysicsWorld world;
    world.addCollider(box({4, 1, 4}), at({0, 0, 0}), 0, true, 0);
    const ColliderId ball = world.addCollider(sphere(0.25f), at({0, 3, 0}), 0, false, 0);
    world.addBody(ball, {});
    int enters = 0, exits = 0;
    for (int i = 0; i < 60; ++i) {
        world.step(kDt);
        enters += static_cast<int>(world.triggerEnters().size());
        exits += static_cast<int>(world.triggerExits().size());
    }
    // The ball overlaps the 1 m thick trigger for several steps, and that stay must not add
    // further enters.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // Free fall over 1.2 s covers about 7 m, from 3 to about -4; a trigger that acted as solid
    // would hold the ball near its top.
    EXPECT_LT(world.pose(ball).position.y, -3);
}

TEST(PhysicsTrigger, PairsOfTriggersStaticPairsAndRemoval) {
    PhysicsWorld world;
    world.setGravity({0, 0, 0});
    const ColliderId zone = world.addCollider(box(Vec3(2)), at({0, 0, 0}), 0, true, 0);
    // Two triggers: one report, flagged.
    const ColliderId sensor = world.addCollider(sphere(0.25f), at({-5, 0, 0}), 0, true, 0);
    world.addBody(sensor, {.isKinematic = true});
    TriggerRun run = moveThrough(world, sensor, {0});
    ASSERT_EQ(run.enters, 1);
    // When both sides are triggers the smaller id is reported as the trigger, so the pair does not
    // depend on which one moved.
    EXPECT_EQ(run.lastEnters[0].trigger, std::min(zone, sensor));
    EXPECT_EQ(run.lastEnters[0].other, std::max(zone, sensor));
    EXPECT_TRUE(run.lastEnters[0].otherIsTrigger);
    // Also parks the sensor far away, so it takes no part in the checks that follow.
    EXPECT_EQ(moveThrough(world, sensor, {-50}).exits, 1);

    // Two colliders without bodies never overlap.
    const ColliderId wall = world.addCollider(box(Vec3(1)), at({-5, 0, 0}), 0, false, 0);
    EXPECT_EQ(moveThrough(world, wall, {-1, 0, 0.5f}).enters, 0);

    // Removing or disabling ends the overlap without an exit; enabling inside enters again.
    const ColliderId probe = world.addCollider(sphere(0.25f), at({-5, 0, 0}), 0, false, 0);
    world.addBody(probe, {.isKinematic = true});
    // The wall was left at x 0.5 and overlaps the probe too, but neither is a trigger, so only the
    // zone is counted.
    EXPECT_EQ(moveThrough(world, probe, {0.2f}).enters, 1);
    world.setEnabled(probe, false);
    EXPECT_EQ(moveThrough(world, probe, {0.2f}).exits, 0);
    world.setEnabled(probe, true);
    // The probe has not changed place since it was disabled, so the enter comes from enabling
    // alone.
    EXPECT_EQ(moveThrough(world, probe, {0.2f}).enters, 1);
    world.removeCollider(probe);
    world.step(kDt);
    // An exit here would name a collider that no longer exists.
    EXPECT_TRUE(world.triggerExits().empty());
    world.removeCollider(sensor);
    world.step(kDt);
    EXPECT_TRUE(world.triggerEnters().empty());
    EXPECT_TRUE(world.triggerExits().empty());
}

} // namespace
} // namespace ls
