// The end of a level, decided 1 s of game time after each booked hit: the complete page one
// second later, the extra-bullets offer at once, or play goes on.
#include "PlayFixture.h"

using namespace ls;
using namespace playtest;

namespace {

class GameOverTest : public PlayTest {};

TEST_F(GameOverTest, ThreeOutcomesAtTheirTimes) {
    struct Case {
        const char* what;
        int bullets;
        int hitPoints; // -1: the shot books no hit
        float timeScale;
        const char* page;  // the page that opens, or "" for none
        double opensAfter; // real seconds after the hit
    };
    const std::vector<Case> cases = {
        {"last bullet reaches the target", 1, 30, 1, "LevelComplete", 2.0},
        {"target reached with bullets left", 3, 30, 1, "LevelComplete", 2.0},
        {"last bullet on a zero-point hitter", 1, 0, 1, "ExtraBullets", 1.0},
        {"below the target with bullets left", 3, 10, 1, "", 0},
        {"last bullet books no hit", 1, -1, 1, "", 0},
        {"slow motion stretches both waits", 1, 30, 0.5f, "LevelComplete", 4.0},
        {"slow motion stretches the check", 1, 0, 0.25f, "ExtraBullets", 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        e.setAudioDevice(&audio);
        addTestClips(e);
        trace().clearRecorded();
        TestLevel l;
        l.bullets = c.bullets;
        l.third = 30;
        buildScene(e, parseJson(controllerScene({l}), "t.json"), "t.json");
        e.frame(1.0 / 60);
        e.time().setTimeScale(c.timeScale);
        GameManager& gm = controller();
        gm.ReduceBulletCount();
        if (c.hitPoints >= 0) gm.TestHit(c.hitPoints);

        auto shownPages = [&e] {
            std::vector<std::string> out;
            for (const char* p : {"LevelComplete", "ExtraBullets", "LevelFail", "GameOver"})
                if (e.find(std::string("/Canvas/") + p)->activeSelf()) out.push_back(p);
            return out;
        };
        auto runFor = [&e](double s) {
            const double until = e.time().realTime + s - 1e-9;
            while (e.time().realTime < until) e.frame(1.0 / 60);
        };
        if (c.page[0]) {
            runFor(c.opensAfter - 0.05);
            EXPECT_TRUE(shownPages().empty()) << "too early";
            runFor(0.1);
            EXPECT_EQ(shownPages(), std::vector<std::string>{c.page});
            const auto pages = trace().ofKind("page");
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(pages[0].str("name"), c.page);
        }
        runFor(6);
        if (c.page[0]) {
            EXPECT_EQ(shownPages(), std::vector<std::string>{c.page});
        } else {
            EXPECT_TRUE(shownPages().empty());
        }
    }
}

TEST_F(GameOverTest, EachBookedHitChecksAgain) {
    TestLevel l;
    l.bullets = 3;
    l.third = 30;
    RecordingMediator& mediator = engine.createObject("Mediator")->addComponent<RecordingMediator>();
    build(controllerScene({l}));
    frame();
    GameManager& gm = controller();
    gm.TestHit(20);
    run(0.5);
    gm.TestHit(10); // 30 reached half a second after the first hit
    run(2.6);
    // Both checks see the target score (a later call never cancels an earlier one), but the
    // level is complete once: one report and one page, at the first check.
    std::vector<double> reports;
    const std::string complete = "RunActions " + std::to_string(static_cast<int>(myPage::levelComplete));
    for (size_t i = 0; i < mediator.calls.size(); ++i)
        if (mediator.calls[i].rfind(complete, 0) == 0) reports.push_back(mediator.times[i]);
    ASSERT_EQ(reports.size(), 1u);
    const auto pages = events("page");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].str("name"), "LevelComplete");
    EXPECT_NEAR(pages[0].time, reports[0], 1e-9);
}

} // namespace
