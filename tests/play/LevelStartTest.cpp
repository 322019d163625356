// Level start: which level root is played (menu path, fixed test level, past the last level,
// numbers outside the level roots), what it reads from the level definition, the score line
// and spending bullets.
#include "PlayFixture.h"

#include "play/StaticVariables.h"

using namespace ls;
using namespace playtest;

namespace {

std::vector<TestLevel> tenLevels() {
    std::vector<TestLevel> v;
    for (int n = 1; n <= 10; ++n) {
        TestLevel l;
        l.bullets = n + 2;
        l.third = 10 * n;
        l.environment = n - 1;
        v.push_back(l);
    }
    return v;
}

// Returns 0 when no root is active, which the cases use for "nothing played". Roots absent from
// the scene are skipped. If two are active, the expectation fails without stopping the search, and
// the higher number is returned.
int activeRoot(const Engine& e) {
    int found = 0;
    for (int n = 1; n <= 10; ++n)
        if (SceneObject* o = e.find("/Levels/Level_" + std::to_string(n)); o && o->activeSelf()) {
            EXPECT_EQ(found, 0) << "two level roots active";
            found = n;
        }
    return found;
}

class LevelStartTest : public PlayTest {};

TEST_F(LevelStartTest, PicksTheLevelRootOrTheGameOverPage) {
    struct Case {
        const char* what;
        bool mainMenu, upgrade;
        int currentLevel; // stored "currentLevel"; -1 absent
        int selectedLevel;
        int testLevel, testGun; // the controller's currentLevelNumber, currentGunNum
        int playedLevel;        // 0: none
        bool gameOverAnalytics;
        int storedGun; // -1: "currentGun" not written
        bool errorLogged;
    };
    const std::vector<Case> cases = {
        {"fixed test level 3 with gun 2", false, false, -1, 0, 3, 2, 3, false, 1, false},
        {"menu path plays the selected level", true, false, 4, 2, 3, 2, 2, false, -1, false},
        {"shop path plays the selected level", false, true, 1, 1, 3, 2, 1, false, -1, false},
        {"menu path, last level", true, false, 10, 10, 3, 2, 10, false, -1, false},
        {"menu path, every level done (229)", true, false, 229, 10, 3, 2, 0, true, -1, false},
        {"menu path, currentLevel = roots + 1", true, false, 11, 10, 3, 2, 0, true, -1, false},
        {"fixed test level at totalLevels", false, false, -1, 0, 229, 2, 0, false, -1, false},
        {"fixed test level past the roots", false, false, -1, 0, 12, 2, 0, false, -1, true},
        {"menu path, no level selected", true, false, 3, 0, 3, 2, 0, false, -1, true},
        {"menu path, selected level past the roots", true, false, 3, 11, 3, 2, 0, false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e; // a fresh engine (and store) per case
        e.setAudioDevice(&audio);
        addTestClips(e);
        trace().clearRecorded();
        errors.clear();
        ScreenManagerFlags::isMainMenu = c.mainMenu;
        UpgradePageFlags::isUpgrade = c.upgrade;
        LevelSelectionHandlerFlags::selectedLevel = c.selectedLevel;
        if (c.currentLevel >= 0) e.prefs().setInt("currentLevel", c.currentLevel);
        buildScene(e,
                   parseJson(controllerScene(tenLevels(), "\"currentLevelNumber\": " + std::to_string(c.testLevel) +
                                                              ", \"currentGunNum\": " + std::to_string(c.testGun)),
                             "t.json"),
                   "t.json");
        e.frame(1.0 / 60);

        GameManager& gm = controller();
        EXPECT_EQ(activeRoot(e), c.playedLevel);
        EXPECT_EQ(e.find("/Canvas/GameOver")->activeSelf(), c.playedLevel == 0);
        const auto analytics = trace().ofKind("analytics");
        ASSERT_EQ(analytics.size(), c.gameOverAnalytics ? 1u : 0u);
        if (c.gameOverAnalytics) {
            EXPECT_EQ(analytics[0].str("status"), "start");
            EXPECT_EQ(analytics[0].str("part1"), "GAMEOVER");
        }
        if (c.storedGun < 0) {
            EXPECT_FALSE(e.prefs().hasKey("currentGun"));
        } else {
            EXPECT_EQ(e.prefs().getInt("currentGun", -7), c.storedGun);
        }
        EXPECT_EQ(!errors.empty(), c.errorLogged) << (errors.empty() ? "" : errors[0]);
        if (c.playedLevel > 0) {
            EXPECT_EQ(e.find("/Canvas/LevelNumber")->getComponent<Text>()->text, "Level " + std::to_string(c.playedLevel));
            EXPECT_EQ(gm.currentBullets, c.playedLevel + 2);
            EXPECT_EQ(gm.targetPoints, 10 * c.playedLevel);
            EXPECT_EQ(e.find("/Canvas/Bullets")->getComponent<Text>()->text, std::to_string(c.playedLevel + 2));
            EXPECT_EQ(e.find("/Canvas/Score")->getComponent<Text>()->text, "0/" + std::to_string(10 * c.playedLevel));
            EXPECT_EQ(LevelDetails::instance.get(), e.find("/Levels/Level_" + std::to_string(c.playedLevel))->getComponent<LevelDetails>());
        }
    }
}

TEST_F(LevelStartTest, TestingSwapsInTheTestThresholds) {
    struct Case {
        bool testing;
        int first, second, third, target;
        const char* score;
    };
    for (const Case& c : {Case{true, 10, 20, 30, 30, "0/30"}, Case{false, 15, 35, 50, 50, "0/50"}}) {
        SCOPED_TRACE(c.testing ? "testing" : "not testing");
        Engine e;
        e.setAudioDevice(&audio);
        addTestClips(e);
        TestLevel l;
        l.first = 15;
        l.second = 35;
        l.third = 50;
        l.fP = 10;
        l.sP = 20;
        l.tP = 30;
        buildScene(e, parseJson(controllerScene({l}, std::string("\"testing\": ") + (c.testing ? "true" : "false")), "t.json"), "t.json");
        e.frame(1.0 / 60);
        const LevelDetails* d = LevelDetails::instance.get();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->firstStarPoints, c.first);
        EXPECT_EQ(d->secondStarPoints, c.second);
        EXPECT_EQ(d->thirdStarPoints, c.third);
        EXPECT_EQ(controller().targetPoints, c.target);
        EXPECT_EQ(e.find("/Canvas/Score")->getComponent<Text>()->text, c.score);
    }
}

TEST_F(LevelStartTest, StartClearsTheSceneAndRewardFlagsAndHidesHintAndTouchPad) {
    GameManager::isLevelComplete = GameManager::isLevelFail = GameManager::isPause = true;
    LevelCompleteFlags::isFreeCoins = UpgradePageFlags::isFreeCoins = true;
    LevelFailFlags::isSkipLevel = PauseFlags::isSkipLevel = ExtraBulletsPopupFlags::isExtraBullet = true;
    GiftHandlerFlags::isFreeCoins = true;
    build(controllerScene({TestLevel{}}));
    EXPECT_FALSE(active("/Canvas/Help"));
    EXPECT_FALSE(active("/Canvas/TouchPad"));
    frame();
    EXPECT_FALSE(GameManager::isLevelComplete || GameManager::isLevelFail || GameManager::isPause);
    EXPECT_FALSE(LevelCompleteFlags::isFreeCoins || UpgradePageFlags::isFreeCoins);
    EXPECT_FALSE(LevelFailFlags::isSkipLevel || PauseFlags::isSkipLevel || ExtraBulletsPopupFlags::isExtraBullet);
    EXPECT_FALSE(GiftHandlerFlags::isFreeCoins);
}

TEST_F(LevelStartTest, ScoreLineFollowsThePointsEveryFrame) {
    TestLevel l;
    l.third = 120;
    build(controllerScene({l}));
    frame();
    controller().currentPoints = 40;
    frame();
    EXPECT_EQ(find("/Canvas/Score")->getComponent<Text>()->text, "40/120");
}

TEST_F(LevelStartTest, SpendingBulletsStopsAtZero) {
    TestLevel l;
    l.bullets = 2;
    build(controllerScene({l}));
    frame();
    GameManager& gm = controller();
    const Text* label = find("/Canvas/Bullets")->getComponent<Text>();
    std::vector<std::pair<int, std::string>> seen;
    for (int i = 0; i < 4; ++i) {
        gm.ReduceBulletCount();
        seen.emplace_back(gm.currentBullets, label->text);
    }
    const std::vector<std::pair<int, std::string>> want = {{1, "1"}, {0, "0"}, {0, "0"}, {0, "0"}};
    EXPECT_EQ(seen, want);
}

TEST_F(LevelStartTest, PauseAndMoreGames) {
    build(controllerScene({TestLevel{}}));
    frame();
    GameManager& gm = controller();
    gm.ShowPausePage();
    EXPECT_TRUE(active("/Canvas/Pause"));
    EXPECT_TRUE(GameManager::isPause);
    gm.HidePausePage();
    EXPECT_FALSE(active("/Canvas/Pause"));
    EXPECT_FALSE(GameManager::isPause);

    gm.MoreGamesLink();
    const auto a = events("analytics");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].str("status"), "start");
    EXPECT_EQ(a[0].str("part1"), "Moregames clicked in GAMEOVER");
}

} // namespace
