// Waypoint movers: arrival is a waypoint's collider entering the mover's trigger; the visiting
// order of a circuit and of back-and-forth travel; foreign objects restarting the leg.
#include "Fixture.h"

#include "targets/BoxMover.h"

#include <ls/Physics.h>
#include <ls/Tween.h>

#include <algorithm>
#include <sstream>

using namespace ls;
using namespace targetstest;

namespace {

// Sits beside the mover and writes down what entered its trigger, and when.
class EntryLog : public Component {
public:
    std::vector<std::string> names;
    std::vector<double> times;
    void onTriggerEnter(Collider& other) override {
        names.push_back(other.object().name());
        times.push_back(engine().time().time);
    }
};

// Waypoints W0 (0,0,10), W1 (10,0,10), W2 (10,0,0): no leg passes near another waypoint.
std::string moverScene(int waypoints, bool loopBack, float legTime) {
    const char* at[] = {"[0, 0, 10]", "[10, 0, 10]", "[10, 0, 0]"};
    std::ostringstream s;
    s << R"({ "objects": [ { "name": "Mover", "components": [ { "type": "BoxCollider", "isTrigger": true },
                                                               { "type": "RigidBody" },
                                                               { "type": "BoxMover", "target": ".", "time": )"
      << legTime << R"(, "loopBack": )" << (loopBack ? "true" : "false") << R"(, "box": [)";
    for (int i = 0; i < waypoints; ++i) s << (i ? ", " : "") << "\"/W" << i << "\"";
    s << "] } ] }";
    for (int i = 0; i < waypoints; ++i)
        s << R"(, { "name": "W)" << i << R"(", "position": )" << at[i] << R"(, "components": [ { "type": "BoxCollider" } ] })";
    s << "] }";
    return s.str();
}

class BoxMoverTest : public TargetsFixture {
protected:
    EntryLog* log = nullptr;
    BoxMover* mover = nullptr;
    void buildMover(int waypoints, bool loopBack, float legTime) {
        build(moverScene(waypoints, loopBack, legTime));
        log = &obj("/Mover")->addComponent<EntryLog>();
        mover = obj("/Mover")->getComponent<BoxMover>();
    }
};

struct OrderCase {
    int waypoints;
    bool loopBack;
    std::vector<std::string> order;
};

class BoxMoverOrder : public BoxMoverTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(BoxMoverOrder, VisitsTheWaypointsInOrder) {
    const OrderCase& c = GetParam();
    buildMover(c.waypoints, c.loopBack, 1);
    while (log->names.size() < c.order.size() && e.time().time < 30) e.frame(1.0 / 60);
    EXPECT_EQ(log->names, c.order);
    EXPECT_TRUE(mover->isTriggered);
    EXPECT_GT(log->times.at(0), 2.5) << "the first leg starts after 2 s";
}

INSTANTIATE_TEST_SUITE_P(Orders, BoxMoverOrder,
                         ::testing::Values(OrderCase{3, false, {"W0", "W1", "W2", "W0", "W1", "W2", "W0", "W1"}},
                                           OrderCase{3, true, {"W0", "W1", "W2", "W1", "W0", "W1", "W2", "W1", "W0"}},
                                           OrderCase{2, true, {"W0", "W1", "W0", "W1", "W0"}}));

TEST_F(BoxMoverTest, BodiesRemovedFromTheMoverAndAddedToFloatingWaypoints) {
    buildMover(3, false, 5);
    SceneObject* m = obj("/Mover");
    EXPECT_NE(m->getComponent<RigidBody>(), nullptr) << "removal takes effect at the end of a frame";
    e.frame(1.0 / 60);
    EXPECT_EQ(m->getComponent<RigidBody>(), nullptr);
    for (const char* name : {"/W0", "/W1", "/W2"}) {
        auto* body = obj(name)->getComponent<RigidBody>();
        ASSERT_NE(body, nullptr) << name;
        EXPECT_FALSE(body->isKinematic);
        EXPECT_FALSE(body->useGravity);
    }
    const Vec3 w0 = obj("/W0")->position();
    runTo(3);
    EXPECT_EQ(obj("/W0")->position(), w0) << "no gravity: the waypoint floats where it is";
    EXPECT_NEAR(m->position().z, 2, 0.05f) << "the first leg runs from 2 s toward W0, 10 units in 5 s, linear";
    EXPECT_EQ(m->position().x, 0);
}

// A kinematic ball tweened from `from` to `to` in 0.6 s after `delay` seconds.
SceneObject* throwBall(Engine& e, Vec3 from, Vec3 to, float delay) {
    SceneObject* ball = e.createObject("Ball");
    ball->setPosition(from);
    ball->addComponent<SphereCollider>().radius = 0.5f;
    auto& body = ball->addComponent<RigidBody>();
    body.isKinematic = true;
    body.apply();
    tween::move(ball, to, 0.6f).delay(delay).ease(EaseType::linear);
    return ball;
}

TEST_F(BoxMoverTest, SingleWaypointWithLoopBackKeepsReturningToIt) {
    buildMover(1, true, 1);
    SceneObject* m = obj("/Mover");
    runTo(4);
    ASSERT_EQ(log->names, std::vector<std::string>{"W0"});
    EXPECT_NEAR(glm::length(m->position() - obj("/W0")->position()), 0, 1e-4) << "sent to W0 again";
    // Knocked away, the next contact sends it back to W0.
    for (int round = 0; round < 2; ++round) {
        tween::stop(m);
        m->setPosition({0, 0, 0});
        e.frame(1.0 / 60);
        SceneObject* ball = throwBall(e, {-3, 0, 0}, {3, 0, 0}, 0);
        runTo(e.time().realTime + 3);
        EXPECT_NEAR(glm::length(m->position() - obj("/W0")->position()), 0, 1e-4) << "round " << round;
        e.destroy(ball);
    }
    EXPECT_EQ(log->names, (std::vector<std::string>{"W0", "Ball", "W0", "Ball", "W0"}));
}

struct ForeignCase {
    const char* what;
    Vec3 from, to;
    float delay;
    bool restarts;
};

class BoxMoverForeign : public BoxMoverTest, public ::testing::WithParamInterface<ForeignCase> {};

// Three waypoints, 4 s legs. The leg to W0 runs from 2 s to the contact 1 unit short at about
// 5.6 s; the leg to W1 then reaches its contact at about 9.2 s. A ball crossing that leg near
// x = 6 (about 8.1 s) restarts it from there: the last 3.75 units take 4 s, contact near 11 s.
TEST_P(BoxMoverForeign, ForeignObjectRestartsTheLegOnlyAfterTheFirstArrival) {
    const ForeignCase& c = GetParam();
    buildMover(3, false, 4);
    throwBall(e, c.from, c.to, c.delay);
    while (std::count(log->names.begin(), log->names.end(), "W1") == 0 && e.time().time < 30) e.frame(1.0 / 60);
    std::vector<std::string> waypoints;
    for (const std::string& n : log->names)
        if (n != "Ball") waypoints.push_back(n);
    EXPECT_EQ(waypoints, (std::vector<std::string>{"W0", "W1"})) << c.what;
    EXPECT_EQ(std::count(log->names.begin(), log->names.end(), "Ball"), 1) << c.what << ": the ball did cross";
    const double w1 = log->times.back();
    if (c.restarts) EXPECT_GT(w1, 10.5) << c.what;
    else EXPECT_NEAR(w1, 9.2, 0.1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Foreign, BoxMoverForeign,
                         ::testing::Values(ForeignCase{"before the first arrival", {-3, 0, 0}, {3, 0, 0}, 0.7f, false},
                                           ForeignCase{"on the leg to W1", {6, 0, 7}, {6, 0, 13}, 7.85f, true}));

} // namespace
