// Booking hits: vibration, the points, the popup and its closing, the points sound, and the
// break-piece path.
#include "PlayFixture.h"

#include <ls/Physics.h>
#include <ls/Render.h>

using namespace ls;
using namespace playtest;

namespace {

class HitTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        TestLevel l;
        l.bullets = 10;
        l.third = 1000; // no end of level in these tests
        build(controllerScene({l}));
        frame();
    }
    const Text& popupText() { return *find("/Canvas/HitPoints/Text")->getComponent<Text>(); }
    bool popupShown() { return active("/Canvas/HitPoints"); }
    HitReport hit(int point, int earlierHits = 0) {
        HitReport h;
        h.point = point;
        h.earlierHits = earlierHits;
        return h;
    }
};

TEST_F(HitTest, EveryHitVibratesForVibrateValuePlusTwenty) {
    GameManager& gm = controller();
    gm.OnHitComplet(hit(10));
    gm.vibrateValue = 30;
    gm.OnHitComplet(hit(0));
    // A stored 1 switches vibration off, so the third hit leaves no event and the count stays at
    // two.
    prefs().setInt("isVibration", 1);
    gm.OnHitComplet(hit(10));
    const auto v = events("vibrate");
    ASSERT_EQ(v.size(), 2u);
    // The first hit uses the starting vibrateValue of 20, which gives 40 ms; the second gives 30 +
    // 20 = 50 ms, although it scores nothing.
    EXPECT_EQ(v[0].num("ms"), 40);
    EXPECT_EQ(v[1].num("ms"), 50);
}

TEST_F(HitTest, PopupShowsTheBurstTotalOrMiss) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> hits; // point, earlier hits of the projectile
        std::vector<std::string> popups;
        int points;
    };
    const std::vector<Case> cases = {
        {"one scoring hit", {{10, 0}}, {"10"}, 10}, {"10 then 15 within the burst", {{10, 0}, {15, 0}}, {"10", "25"}, 25},
        {"a miss collider", {{0, 0}}, {"Miss"}, 0}, {"zero points after the projectile scored", {{10, 0}, {0, 1}}, {"10", "10"}, 10},
        {"a small hit", {{3, 0}}, {"3"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameManager& gm = controller();
        gm.currentPoints = 0;
        gm.DisableHitPointsObj();
        std::vector<std::string> popups;
        for (auto [point, earlier] : c.hits) {
            gm.OnHitComplet(hit(point, earlier));
            EXPECT_TRUE(popupShown());
            popups.push_back(popupText().text);
        }
        EXPECT_EQ(popups, c.popups);
        EXPECT_EQ(gm.currentPoints, c.points);
        const auto h = events("hit");
        ASSERT_FALSE(h.empty());
        EXPECT_EQ(h.back().str("popup"), c.popups.back());
    }
}

TEST_F(HitTest, PopupClosesTwoSecondsAfterTheFirstPopupOfABurst) {
    GameManager& gm = controller();
    gm.OnHitComplet(hit(10));
    run(1.0);
    gm.OnHitComplet(hit(15));
    EXPECT_EQ(popupText().text, "25");
    run(0.9); // 1.9 s after the first popup
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(gm.tempPoints, 25);
    run(0.15); // 2.05 s
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(gm.tempPoints, 0);
    gm.OnHitComplet(hit(5));
    EXPECT_EQ(popupText().text, "5") << "the running total starts again";
    run(1.0); // the second popup's own closing (3 s after the first) hides the new popup early
    EXPECT_FALSE(popupShown());
}

TEST_F(HitTest, PointsClipFollowsThePopupTotal) {
    GameManager& gm = controller();
    struct Case {
        int total;
        const char* clip;
    };
    // Totals from 1 to 26 map to the clip of the same number; anything higher stays on the last
    // clip.
    for (const Case& c : {Case{1, "p01"}, Case{5, "p05"}, Case{25, "p25"}, Case{26, "p26"}, Case{27, "p26"}, Case{90, "p26"}}) {
        ASSERT_NE(gm.pointsClipFor(c.total), nullptr);
        EXPECT_EQ(gm.pointsClipFor(c.total)->name, c.clip) << c.total;
    }

    // 10 then 15 in one burst: the second hit plays the clip of 25; a hit below 5 plays nothing.
    AudioSource& src = *gm.pointsSrc;
    gm.OnHitComplet(hit(10));
    EXPECT_EQ(src.clip->name, "p10");
    gm.OnHitComplet(hit(15));
    EXPECT_EQ(src.clip->name, "p25");
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(events("sound").size(), 2u);
    // The limit of 5 applies to the points of this hit, not to the total, which is 29 by now. The
    // source keeps its previous clip and no sound event is added.
    gm.OnHitComplet(hit(4));
    EXPECT_EQ(src.clip->name, "p25");
    EXPECT_EQ(events("sound").size(), 2u);
    // The total is 10 + 15 + 4 + 20 = 49: the silent hit still counted.
    gm.OnHitComplet(hit(20));
    EXPECT_EQ(src.clip->name, "p26") << "a total of 49 uses the last clip";
    EXPECT_EQ(events("sound").size(), 3u);
}

TEST_F(HitTest, PointsSoundIsSilentWhileThePauseSoundSwitchIsOff) {
    GameManager& gm = controller();
    // A stored 1 means off here too. The clip is still put on the source, but nothing is played,
    // so the trace has no sound event.
    prefs().setInt("isSound", 1);
    gm.OnHitComplet(hit(10));
    EXPECT_EQ(gm.pointsSrc->clip->name, "p10");
    EXPECT_TRUE(events("sound").empty());
}

TEST_F(HitTest, BreakPiecesAreShownPushedAndHiddenAgain) {
    for (bool balloon : {false, true}) {
        SCOPED_TRACE(balloon ? "balloon" : "plain breakable");
        SceneObject* h = buildObject(engine,
                                     parseJson(R"({ "name": "Hitter", "position": [2, 1, 10],
            "components": [ { "type": "MeshRenderer", "mesh": "Sphere" }, { "type": "MeshCollider" } ],
            "children": [ { "name": "C0" }, { "name": "C1" }, { "name": "C2" },
                          { "name": "Pieces", "active": false, "position": [0, 5, 0], "children": [ { "name": "P0" } ] } ] })",
                                               "hitter.json"),
                                     nullptr, "hitter.json");
        SceneObject* pieces = h->child(3);
        int pushes = 0;
        HitReport r;
        r.point = 10;
        r.hitter = h;
        r.breakPieceParent = pieces;
        r.balloon = balloon;
        r.pushPieces = [&pushes] { ++pushes; };
        GameManager& gm = controller();
        gm.OnHitComplet(r);

        EXPECT_EQ(h->child(0)->activeSelf(), !balloon);
        EXPECT_EQ(h->child(1)->activeSelf(), !balloon);
        EXPECT_TRUE(h->child(2)->activeSelf());
        EXPECT_FALSE(h->getComponent<MeshCollider>()->enabled());
        EXPECT_FALSE(h->getComponent<MeshRenderer>()->enabled());
        EXPECT_TRUE(pieces->activeInHierarchy());
        EXPECT_EQ(pieces->parent(), nullptr);
        const Vec3 p = pieces->position();
        EXPECT_NEAR(p.x, 2, 1e-5);
        EXPECT_NEAR(p.y, 1, 1e-5);
        EXPECT_NEAR(p.z, 10, 1e-5);
        EXPECT_TRUE(gm.addforce);

        run(0.35);
        EXPECT_TRUE(gm.addforce);
        run(0.1);
        EXPECT_FALSE(gm.addforce);
        const int pushed = pushes;
        EXPECT_GE(pushed, 18) << "one push per 0.02 s physics step for 0.4 s";
        EXPECT_LE(pushed, 22);
        run(2.4); // 2.85 s after the hit
        EXPECT_EQ(pushes, pushed);
        EXPECT_TRUE(pieces->activeSelf());
        run(0.2);
        EXPECT_FALSE(pieces->activeSelf());
        engine.destroy(h);
        engine.destroy(pieces);
        run(2.0);
    }
}

TEST_F(HitTest, TestHookBooksAPlainTargetHit) {
    GameManager& gm = controller();
    // Calls the method by name with one argument, and the result must report success.
    ASSERT_TRUE(gm.call("TestHit", 10));
    EXPECT_EQ(gm.currentPoints, 10);
    EXPECT_EQ(popupText().text, "10");
    ASSERT_TRUE(gm.call("TestHit", 0));
    // The popup still shows 10 at this point, yet the text changes to "Miss": an open burst
    // doesn't matter, only the projectile's own earlier hits do.
    EXPECT_EQ(popupText().text, "Miss") << "the hook's projectile has no earlier hits";
    EXPECT_EQ(events("hit").size(), 2u);
    // These hits carry no break pieces, so pushing never starts.
    EXPECT_FALSE(gm.addforce);
}

} // namespace
