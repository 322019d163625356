// The complete page: what it books when it opens, where the next, retry and shop buttons lead,
// the free-gun popup, the star pop-in and the free-coins reward.
#include "ScreensFixture.h"

#include "play/LevelsHandler.h"
#include "screens/LevelComplete.h"

using namespace ls;
using namespace screenstest;

namespace {

const char* kPage = "/Canvas/Pages/LevelComplete";

class LevelCompleteTest : public ScreensTest {
protected:
    // Plays `level` with "currentLevel" stored as `current`, scores `points` and opens the page.
    void complete(int level, int current, int points) {
        // The stored level is written before the level opens and the score before the page opens,
        // because opening the page books both: it raises "currentLevel" and pays coins from
        // currentPoints. The closing frame lets the page update once, so about 1/60 s has already
        // passed when this returns.
        prefs().setInt("currentLevel", current);
        openLevel(level);
        gm().currentPoints = points;
        gm().ShowLevelCompletePage();
        frame();
    }
    LevelComplete& page() { return *must(kPage).getComponent<LevelComplete>(); }
};

// Completing pays three coins a point: 40 points give 120, and 7 + 120 = 127 is both shown and
// stored. The absent "completeIndex" counts as 0, so this first completion stores 1.
TEST_F(LevelCompleteTest, FortyPointsShowFortyAndPayOneHundredTwenty) {
    prefs().setInt("totalCoins", 7);
    complete(1, 1, 40);
    EXPECT_TRUE(GameManager::isLevelComplete);
    EXPECT_EQ(text(std::string(kPage) + "/Content/Score/Value"), "40");
    EXPECT_EQ(text(std::string(kPage) + "/Content/Coins/Value"), "120");
    EXPECT_EQ(text(std::string(kPage) + "/Content/Total/Value"), "127");
    EXPECT_EQ(prefs().getInt("totalCoins"), 127);
    EXPECT_EQ(prefs().getInt("completeIndex"), 1);
    // The background music may be null at this point, so the check passes either when there is no
    // source or when the source has stopped.
    EXPECT_FALSE(gm().playBg && gm().playBg->isPlaying());
}

TEST_F(LevelCompleteTest, RaisesTheUnlockedLevelOnEveryCompletion) {
    // "currentLevel" is given relative to the number of level roots where it matters.
    constexpr int kRoots = -1000; // current = kRoots + d means roots + d
    struct Case {
        const char* what;
        int level, current, stored;
    };
    const std::vector<Case> cases = {
        {"the newest level", 1, 1, 2},
        {"an earlier level replayed", 2, 10, 11},
        {"one below the last root", 1, kRoots - 1, kRoots},
        {"at the number of roots", 3, kRoots, 229},
        {"past every root", 1, 229, 229},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs().setInt("currentLevel", 1);
        openLevel(c.level);
        // Extra roots stand in for a longer level list where the content holds few.
        auto& levels = LevelsHandler::instance->levels;
        while (levels.size() < 12) levels.push_back(engine.createObject("ExtraRoot"));
        const int roots = static_cast<int>(levels.size());
        auto resolve = [&](int v) { return v <= kRoots + 100 ? roots + (v - kRoots) : v; };
        prefs().setInt("currentLevel", resolve(c.current));
        gm().ShowLevelCompletePage();
        frame();
        EXPECT_EQ(prefs().getInt("currentLevel"), resolve(c.stored));
    }
}

// Opening the page raises "completeIndex" from 4 to 5, which on its own would send Next to the
// shop, as in the next test. With the free-gun popup due, Next goes to the menu instead and the
// count stays at 5.
TEST_F(LevelCompleteTest, UnlockingLevelFourOpensTheFreeGunPopupAndNextGoesToTheMenu) {
    prefs().setInt("completeIndex", 4);
    complete(3, 3, 30);
    EXPECT_EQ(prefs().getInt("currentLevel"), 4);
    EXPECT_TRUE(page().freeGunPopup);
    // One frame has already run, so this ends near 0.92 s with the popup still hidden. The next
    // 0.2 s takes it to about 1.12 s, which brackets a delay of one second.
    run(0.9);
    EXPECT_FALSE(active("/Canvas/Pages/FreeGunPopup"));
    run(0.2);
    EXPECT_TRUE(active("/Canvas/Pages/FreeGunPopup"));
    EXPECT_EQ(pages().back(), "FreeGunPopup");

    click("/Canvas/Pages/FreeGunPopup/Content/Equip");
    EXPECT_EQ(prefs().getInt("currentGun"), 1);

    // Equipping the gun leaves the completion count alone; the 5 comes from the opening of the
    // page.
    EXPECT_EQ(prefs().getInt("completeIndex"), 5);
    click(std::string(kPage) + "/Content/Next");
    frame();
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(prefs().getInt("completeIndex"), 5) << "keeps counting";
}

// The count goes from 4 to 5 when the page opens. Next then names "Upgrade" as the target, loads
// the loading scene and starts the count again from 0.
TEST_F(LevelCompleteTest, FifthCompletionGoesThroughTheLoadingSceneToTheShop) {
    prefs().setInt("completeIndex", 4);
    complete(5, 5, 30);
    click(std::string(kPage) + "/Content/Next");
    frame();
    EXPECT_EQ(scene(), "LoadingScene");
    EXPECT_EQ(StaticVariables::loadScene, "Upgrade");
    EXPECT_EQ(prefs().getInt("completeIndex"), 0);
    // The loading scene holds for about two seconds before it opens its target, so 2.2 s covers
    // the wait and the switch.
    run(2.2);
    EXPECT_EQ(scene(), "Upgrade");
}

TEST_F(LevelCompleteTest, EveryFifthMenuBoundNextPassesTheLoadingScene) {
    // nextIndex before the press -> the scene loaded.
    const std::vector<std::pair<int, std::string>> cases = {{0, "Menu"}, {1, "Menu"}, {2, "Menu"}, {3, "Menu"}, {4, "LoadingScene"}};
    for (const auto& [before, expected] : cases) {
        SCOPED_TRACE("nextIndex " + std::to_string(before));
        // loadScene is static and outlives the scenes, so it is emptied here; otherwise a name
        // left by an earlier press could hide that this one set nothing.
        StaticVariables::loadScene.clear();
        // Starting from 0 keeps the count at 1 after the page opens, well short of the five
        // completions that would lead to the shop instead of the menu.
        prefs().setInt("completeIndex", 0);
        complete(1, 1, 30);
        LevelComplete::nextIndex = before;
        click(std::string(kPage) + "/Content/Next");
        frame();
        EXPECT_EQ(scene(), expected);
        // The press at 4 wraps the counter to 0 and takes the detour; the presses before it add
        // one, for example 2 -> 3.
        EXPECT_EQ(LevelComplete::nextIndex, before == 4 ? 0 : before + 1);
        EXPECT_EQ(StaticVariables::loadScene, before == 4 ? "Menu" : "");
    }
}

TEST_F(LevelCompleteTest, RetryTakesBackTheRaiseAndReplaysTheLevel) {
    prefs().setInt("currentLevel", 1);
    openLevel(4);
    const int roots = static_cast<int>(LevelsHandler::instance->levels.size());
    prefs().setInt("currentLevel", roots); // completing at the last root stores 229
    gm().currentPoints = 30;
    gm().ShowLevelCompletePage();
    frame();
    EXPECT_EQ(prefs().getInt("currentLevel"), 229);
    const int coins = prefs().getInt("totalCoins");
    click(std::string(kPage) + "/Content/Retry");
    frame();
    EXPECT_EQ(prefs().getInt("currentLevel"), 228);
    EXPECT_EQ(prefs().getInt("totalCoins"), coins);
    EXPECT_EQ(prefs().getInt("completeIndex"), 1);
    EXPECT_EQ(scene(), "InGame");
    EXPECT_EQ(events("level_start").back().num("number"), 4) << "the same level again";
}

// Unlike the shop visit after the fifth completion, this button skips the loading scene: one frame
// later the shop is open, and the count is still 1 instead of being reset.
TEST_F(LevelCompleteTest, ShopButtonLoadsTheShopAtOnce) {
    complete(1, 1, 30);
    click(std::string(kPage) + "/Content/Shop");
    frame();
    EXPECT_EQ(scene(), "Upgrade");
    EXPECT_EQ(prefs().getInt("completeIndex"), 1);
}

TEST_F(LevelCompleteTest, StarsPopInOneAfterAnother) {
    complete(1, 1, 30);
    auto star = [&](int j) { return must(std::string(kPage) + "/Content/Stars/Star" + std::to_string(j)).localScale(); };
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(active(std::string(kPage) + "/Content/Stars/Star" + std::to_string(j)));
        EXPECT_EQ(star(j).x, 0.0f) << j;
    }
    // Starts at 0.2, 0.6 and 1.0 s, 0.5 s each.
    struct Probe {
        double at;
        float expected[3];
    }; // -1: between 0 and 1
    const std::vector<Probe> probes = {{0.15, {0, 0, 0}}, {0.45, {-1, 0, 0}}, {0.8, {1, -1, 0}}, {1.25, {1, 1, -1}}, {1.6, {1, 1, 1}}};
    double t = 1.0 / 60; // the opening frame
    for (const Probe& p : probes) {
        run(p.at - t);
        t = p.at;
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE("star " + std::to_string(j) + " at " + std::to_string(p.at));
            const float x = star(j).x;
            if (p.expected[j] < 0) {
                EXPECT_GT(x, 0.0f);
                EXPECT_NE(x, 1.0f);
            } else {
                EXPECT_NEAR(x, p.expected[j], 1e-4);
            }
            EXPECT_EQ(star(j).x, star(j).y);
        }
    }
}

TEST_F(LevelCompleteTest, FanfareThenTheThreeStarSoundsFourTenthsApart) {
    // The steps of complete() are spelled out here because the effects list has to be emptied
    // between opening the level and opening the page.
    openLevel(1);
    gm().currentPoints = 30;
    run(0.2);
    effects.clear();
    gm().ShowLevelCompletePage();
    // Long enough for all four sounds: the fanfare at once, then the stars at roughly 0.02, 0.42
    // and 0.82 s. The tolerance of 1.5 / 60 below is one and a half frames, or 25 ms.
    run(1.2);
    ASSERT_EQ(effectClips(), (std::vector<std::string>{effectName(8), effectName(9), effectName(10), effectName(11)}));
    EXPECT_LE(effects[1].t - effects[0].t, 1.5 / 60) << "the first star sound a frame after the opening";
    EXPECT_NEAR(effects[2].t - effects[1].t, 0.4, 1.5 / 60);
    EXPECT_NEAR(effects[3].t - effects[2].t, 0.4, 1.5 / 60);
}

TEST_F(LevelCompleteTest, FreeCoinsFlagLastsOneSecondAndTheRewardPaysOneHundred) {
    complete(1, 1, 10);
    // Taken after the page has paid for the 10 points and before the press, so the exact +100
    // below also proves that the press alone pays nothing.
    const int before = prefs().getInt("totalCoins");
    click(std::string(kPage) + "/Content/FreeCoins");
    EXPECT_TRUE(LevelComplete::isFreeCoins);
    run(0.95);
    EXPECT_TRUE(LevelComplete::isFreeCoins);
    page().VideoSuccessEvent();
    EXPECT_EQ(prefs().getInt("totalCoins"), before + 100);
    EXPECT_EQ(text(std::string(kPage) + "/Content/Total/Value"), std::to_string(before + 100));
    EXPECT_EQ(toasts(), std::vector<std::string>{"100 Coins Added Successfully."});
    // 0.95 + 0.1 = 1.05 s after the press, just past the second for which the flag stays set.
    run(0.1);
    EXPECT_FALSE(LevelComplete::isFreeCoins);
}

} // namespace
