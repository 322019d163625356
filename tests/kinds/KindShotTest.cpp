// Every target kind's template, struck by a real shot: the points it books, the hit sound, the
// arrow left in targets, and for the kinds that break, the pieces that replace them, fly, go
// and leave nothing behind to be scored a second time.
#include "KindsFixture.h"

#include <ls/Physics.h>

#include <cmath>
#include <optional>
#include <sstream>

using namespace ls;
using namespace kindstest;

namespace {

enum class Reaction { Arrow, Breaks, Pops, None };

struct KindCase {
    std::string label;
    std::string templ;
    float aimX, aimY;   // the point struck, from the instance's pivot
    std::string struck; // the hitter struck, below the instance ("" for the instance itself)
    int points;
    std::optional<int> sound; // hit effect index, none for silent kinds
    Reaction reaction;
    double wait = 0; // seconds before the shot (a drone flies in first)
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.label; }

constexpr float kKindZ = 20, kBackdropZ = 30;

std::string placed(const KindCase& c) {
    std::ostringstream s;
    if (c.templ == "Drone") {
        // The drone hovers between its local y and 5.5: placed at 5.5 it stays on the shot line.
        s << R"({ "name": "Sky", "position": [)" << -c.aimX << ", " << kShotY - 5.5f << R"(, 0], "children": [
               { "template": "Drone", "name": "K", "position": [0, 5.5, 40], "components": [ { "type": "Drone", "initPos": )"
          << kKindZ << " } ] } ] }";
    } else {
        s << R"({ "template": ")" << c.templ << R"(", "name": "K", "position": [)" << -c.aimX << ", " << kShotY - c.aimY << ", " << kKindZ
          << "] }";
    }
    // A zero-point wall behind every kind: where a shot lands once the kind is gone.
    s << R"(, { "template": "Backdrop", "name": "Wall", "position": [0, 3, )" << kBackdropZ << "] }";
    return s.str();
}

std::string kindPath(const KindCase& c) { return c.templ == "Drone" ? "/Levels/Level_1/Sky/K" : "/Levels/Level_1/K"; }

class KindShot : public KindsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindShot, RealShotBooksTheKindsPointsAndReacts) {
    const KindCase& c = GetParam();
    const bool blocker = c.templ == "Blocker";
    build(placed(c), blocker ? R"(, "bulletBlocker": ["/Levels/Level_1/K"])" : "");
    run(c.wait);
    SceneObject* hitterObj = find(kindPath(c) + (c.struck.empty() ? "" : "/" + c.struck));
    ASSERT_NE(hitterObj, nullptr) << c.struck;
    const Vec3 hitterAt = hitterObj->position();

    shoot();
    ASSERT_EQ(hits().size(), 1u);
    EXPECT_EQ(hits()[0].num("point"), c.points);
    EXPECT_EQ(gm().currentPoints, c.points);
    EXPECT_EQ(popup(), c.points > 0 ? std::to_string(c.points) : "Miss");
    std::vector<std::string> fx{"e02"}; // the scope
    if (c.sound) fx.push_back("e0" + std::to_string(*c.sound));
    EXPECT_EQ(effects(), fx);
    EXPECT_TRUE(engine.findAll<AS_Bullet>(true).empty()) << "the projectile ends at the kind";
    EXPECT_TRUE(errors.empty()) << errors.front();

    switch (c.reaction) {
    case Reaction::Arrow: {
        SceneObject* arrow = hitterObj->find("Arrow");
        ASSERT_NE(arrow, nullptr) << "an arrow stays in the struck part";
        if (c.templ != "HumanTarget") { // a struck figure is already tipping back with its arrow
            EXPECT_NEAR(arrow->position().x, 0, 0.02f);
            EXPECT_NEAR(arrow->position().y, kShotY, 0.02f);
        }
        EXPECT_NEAR(glm::length(arrow->lossyScale() - Vec3(1)), 0, 1e-3f) << "the struck part is unscaled, so the arrow keeps its shape";
        if (c.templ == "HumanTarget") {
            // The figure tips back flat when hit and stands up again a few seconds later.
            SceneObject* figure = find(kindPath(c) + "/Figure");
            ASSERT_NE(figure, nullptr);
            auto upright = [figure] { return (figure->rotation() * Vec3(0, 1, 0)).y; };
            float lowest = 1;
            for (int i = 0; i < 60; ++i, frame()) lowest = std::min(lowest, upright());
            EXPECT_LT(lowest, 0.1f) << "tipped back when hit";
            run(5);
            EXPECT_GT(upright(), 0.99f) << "standing again";
        }
        break;
    }
    case Reaction::Breaks:
    case Reaction::Pops: {
        EXPECT_FALSE(hitterObj->getComponent<MeshRenderer>()->enabled());
        EXPECT_FALSE(hitterObj->getComponent<MeshCollider>()->enabled());
        SceneObject* pieces = find("/Pieces");
        ASSERT_NE(pieces, nullptr) << "the pieces are detached to the scene root";
        EXPECT_TRUE(pieces->activeInHierarchy());
        EXPECT_LT(glm::length(pieces->position() - hitterAt), 1e-3f) << "at the struck body";
        ASSERT_FALSE(pieces->children().empty());
        for (SceneObject* p : pieces->children()) {
            const RigidBody* rb = p->getComponent<RigidBody>();
            ASSERT_NE(rb, nullptr) << p->name();
            EXPECT_EQ(p->layer(), 2) << p->name() << ": pieces are never struck by later shots";
            EXPECT_LT(glm::length(p->lossyScale()), 0.5f) << p->name() << " keeps its own small size";
            EXPECT_LT(rb->velocity().y, -0.5f) << p->name() << " falls";
            if (c.reaction == Reaction::Breaks) {
                EXPECT_GT(rb->velocity().z, 1.0f) << p->name() << " is pushed away";
            } else {
                EXPECT_LT(std::fabs(rb->velocity().z), 0.2f) << p->name() << " is not pushed";
            }
        }
        if (c.reaction == Reaction::Pops) {
            EXPECT_FALSE(hitterObj->child(0)->activeSelf()) << "knot hidden";
            EXPECT_FALSE(hitterObj->child(1)->activeSelf()) << "string hidden";
        }
        if (c.templ == "BreakBoard") {
            EXPECT_FALSE(find(kindPath(c))->activeSelf()) << "posts and mark go with the board";
        }
        run(3);
        EXPECT_FALSE(pieces->activeInHierarchy()) << "the pieces are hidden 3 s after the break";

        // The broken kind cannot be scored again: the next shot on the same line reaches the wall.
        shoot();
        ASSERT_EQ(hits().size(), 2u);
        EXPECT_EQ(hits()[1].num("point"), 0);
        EXPECT_EQ(gm().currentPoints, c.points);
        break;
    }
    case Reaction::None:
        if (blocker) {
            EXPECT_EQ(find(kindPath(c)), nullptr) << "the listed blocker is removed";
            // It breaks into pieces of its own glass that fly off away from the player, then go.
            SceneObject* shards = find("/BlockerShards");
            ASSERT_NE(shards, nullptr) << "the removed blocker shatters";
            ASSERT_FALSE(shards->children().empty());
            float z = 0;
            for (SceneObject* piece : shards->children()) {
                z += piece->position().z / static_cast<float>(shards->children().size());
                EXPECT_FLOAT_EQ(piece->getComponent<MeshRenderer>()->material.color.a, 0.5f) << "the blocker's see-through glass";
            }
            EXPECT_GT(z, kKindZ + 0.5f) << "the pieces fly away from the player";
            run(5);
            EXPECT_EQ(find("/BlockerShards"), nullptr) << "and are gone a few seconds later";
        } else {
            EXPECT_NE(find(kindPath(c)), nullptr);
        }
        break;
    }
}

using R = Reaction;
INSTANTIATE_TEST_SUITE_P(Kinds, KindShot,
                         ::testing::Values(KindCase{"BoardBull", "TargetBoard", 0, 1.5f, "Bull", 25, 0, R::Arrow},
                                           KindCase{"BoardRing", "TargetBoard", 0.25f, 1.5f, "Ring", 10, 0, R::Arrow},
                                           KindCase{"BoardFace", "TargetBoard", 0.5f, 1.5f, "Face", 5, 0, R::Arrow},
                                           KindCase{"HumanHead", "HumanTarget", 0, 1.62f, "Figure/Head", 25, 0, R::Arrow},
                                           KindCase{"HumanTorso", "HumanTarget", 0.3f, 1.1f, "Figure/Torso", 10, 0, R::Arrow},
                                           KindCase{"Drone", "Drone", 0, 0, "Body", 20, 0, R::Arrow, 1.5},
                                           KindCase{"Balloon", "Balloon", 0, 1.4f, "Body", KindPoints::balloon, 4, R::Pops},
                                           KindCase{"BalloonBlue", "Prop_BalloonBlue", 0, 1.4f, "Body", KindPoints::balloon, 4, R::Pops},
                                           KindCase{"Bottle", "Bottle", 0, 0.3f, "Body", KindPoints::bottle, 3, R::Breaks},
                                           KindCase{"Watermelon", "Watermelon", 0, 0.17f, "Body", KindPoints::watermelon, 5, R::Breaks},
                                           KindCase{"Apple", "Apple", 0, 0.07f, "Body", KindPoints::apple, 5, R::Breaks},
                                           KindCase{"Plate", "Plate", 0, 0.21f, "Body", KindPoints::plate, 3, R::Breaks},
                                           KindCase{"Pot", "Pot", 0, 0.23f, "Body", KindPoints::pot, 0, R::Breaks},
                                           KindCase{"BreakBoard", "BreakBoard", 0.3f, 1.3f, "Board", 15, 0, R::Breaks},
                                           KindCase{"Backdrop", "Backdrop", 0, 0, "", 0, std::nullopt, R::None},
                                           KindCase{"Blocker", "Blocker", 0, 0, "", 0, std::nullopt, R::None},
                                           KindCase{"TableTop", "Table", 0.5f, 0.9f, "Top", 0, std::nullopt, R::None},
                                           KindCase{"Crate", "Prop_Crate", 0, 0.4f, "Body", 0, std::nullopt, R::None},
                                           KindCase{"StandShelf", "Prop_Stand", 0, 1.18f, "Shelf", 0, std::nullopt, R::None}),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return i.param.label; });

} // namespace
