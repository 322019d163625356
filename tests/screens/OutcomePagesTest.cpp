// The extra-bullets offer, the fail page, the pause page with its switches and skip, and the
// free-gun popup.
#include "ScreensFixture.h"
#include "screens/ExtraBulletsPopup.h"
#include "screens/LevelFail.h"
#include "screens/Pause.h"

#include <ls/Audio.h>

using namespace ls;
using namespace screenstest;

namespace {

const std::string kPages = "/Canvas/Pages/";

class OutcomePagesTest : public ScreensTest {
protected:
    // Empties the gun below the target: the controller opens the offer.
    void runOutOfBullets(int points) {
        // Bullets and points are set directly and no shot is fired, so the game-over check has to
        // be called by hand. It opens the offer only when the points are below the target of the
        // level.
        gm().currentBullets = 0;
        gm().currentPoints = points;
        gm().CheckGameOver();
        frame();
    }
};

TEST_F(OutcomePagesTest, ExtraBulletsAreFreeOncePerProcessThenForAVideo) {
    openLevel(1);
    runOutOfBullets(10);
    ASSERT_TRUE(active(kPages + "ExtraBullets"));
    EXPECT_TRUE(active(kPages + "ExtraBullets/Content/Free"));
    EXPECT_FALSE(active(kPages + "ExtraBullets/Content/Video"));

    ASSERT_TRUE(click(kPages + "ExtraBullets/Content/Free"));
    EXPECT_EQ(gm().currentBullets, 2);
    EXPECT_EQ(text("/Canvas/HUD/Bullets"), "2");
    EXPECT_FALSE(active(kPages + "ExtraBullets"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"Added 2 Arrows."});
    EXPECT_EQ(gm().currentPoints, 10) << "play goes on with the same score";

    runOutOfBullets(10);
    EXPECT_FALSE(active(kPages + "ExtraBullets/Content/Free"));
    EXPECT_TRUE(active(kPages + "ExtraBullets/Content/Video"));

    // A later level of the same process.
    openLevel(2);
    runOutOfBullets(0);
    EXPECT_FALSE(active(kPages + "ExtraBullets/Content/Free"));
    EXPECT_TRUE(active(kPages + "ExtraBullets/Content/Video"));

    ASSERT_TRUE(click(kPages + "ExtraBullets/Content/Video"));
    EXPECT_TRUE(ExtraBulletsPopup::isExtraBullet);
    run(0.95);
    EXPECT_TRUE(ExtraBulletsPopup::isExtraBullet);
    ExtraBulletsPopup::instance->Success(); // the reward dispatch while the flag is set
    EXPECT_EQ(gm().currentBullets, 2);
    run(0.1);
    EXPECT_FALSE(ExtraBulletsPopup::isExtraBullet);
}

TEST_F(OutcomePagesTest, DecliningOpensTheFailPageWhichPaysThePoints) {
    prefs().setInt("totalCoins", 100);
    openLevel(1);
    // Slowed down on purpose, so that the time scale of 1 checked at the end proves that the fail
    // page restores it.
    engine.time().setTimeScale(0.25f);
    runOutOfBullets(25);
    effects.clear();
    ASSERT_TRUE(click(kPages + "ExtraBullets/Content/Close"));
    frame();
    EXPECT_EQ(effectClips(), std::vector<std::string>{effectName(12)});
    EXPECT_FALSE(gm().playBg && gm().playBg->isPlaying());
    EXPECT_FALSE(active(kPages + "ExtraBullets"));
    EXPECT_TRUE(active(kPages + "LevelFail"));
    EXPECT_EQ(pages().back(), "LevelFail");
    EXPECT_TRUE(GameManager::isLevelFail);
    EXPECT_EQ(text(kPages + "LevelFail/Content/Score/Value"), "25");
    // Failing pays one coin a point, 25 for 25, where completing a level pays three. 100 + 25 =
    // 125 is shown and stored.
    EXPECT_EQ(text(kPages + "LevelFail/Content/Coins/Value"), "25");
    EXPECT_EQ(text(kPages + "LevelFail/Content/Total/Value"), "125");
    EXPECT_EQ(prefs().getInt("totalCoins"), 125);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);

    click(kPages + "LevelFail/Content/Retry");
    frame();
    EXPECT_EQ(scene(), "InGame");
    // Retry after a failure has no raise to take back, so the unlocked level stays as it was.
    EXPECT_EQ(prefs().getInt("currentLevel"), 1);
}

TEST_F(OutcomePagesTest, FailPageSkipRaisesTheLevelAndLandsOnTheLevelSelection) {
    for (int current : {5, 229}) {
        SCOPED_TRACE("currentLevel " + std::to_string(current));
        // The level opens with a plain 5 stored. The value under test replaces it afterwards, so
        // the second round does not start from what the first one left.
        prefs().setInt("currentLevel", 5);
        openLevel(3);
        prefs().setInt("currentLevel", current);
        runOutOfBullets(0);
        click(kPages + "ExtraBullets/Content/Close");
        ASSERT_TRUE(click(kPages + "LevelFail/Content/Skip"));
        EXPECT_TRUE(LevelFail::isSkipLevel);
        LevelFail::instance->SkipLevelSuccess();
        // Skipping adds one without the limit that completing has: 229 becomes 230 here, while
        // completing a level leaves 229 as it is.
        EXPECT_EQ(prefs().getInt("currentLevel"), current + 1);
        EXPECT_EQ(toasts().back(), "Level Skipped Successfully.");
        EXPECT_EQ(events("vibrate").back().num("ms"), 20);
        frame();
        EXPECT_EQ(scene(), "LoadingScene");
        run(2.2);
        ASSERT_EQ(scene(), "Menu");
        // The fail page raised isLevelFail, and the menu answers that flag by opening on the level
        // selection and then lowers it.
        EXPECT_TRUE(active("/Canvas/LevelSelection"));
        EXPECT_FALSE(GameManager::isLevelFail);
    }
}

TEST_F(OutcomePagesTest, PausePageSkipReloadsTheLevelBeingPlayed) {
    prefs().setInt("currentLevel", 3);
    openLevel(2);
    gm().ShowPausePage();
    ASSERT_TRUE(click(kPages + "Pause/Content/Skip"));
    EXPECT_TRUE(Pause::isSkipLevel);
    Pause::instance->SkipLevelSuccess();
    EXPECT_EQ(prefs().getInt("currentLevel"), 4);
    EXPECT_EQ(toasts().back(), "Level Skipped Successfully.");
    // Emptied after the skip and before the reload, so the one level_start left in the trace
    // belongs to the reload. It names level 2, the level being played, and not the newly stored 4.
    ls::trace().clearRecorded();
    frame();
    EXPECT_EQ(scene(), "InGame");
    const auto starts = events("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].num("number"), 2);
    // The flag is still lowered after its second has passed, although the scene that raised it has
    // been reloaded in between.
    run(1.1);
    EXPECT_FALSE(Pause::isSkipLevel);
}

TEST_F(OutcomePagesTest, PauseSwitchesFlipOnlyBetweenZeroAndOne) {
    struct Case {
        const char* key;        // pause key
        const char* button;     // under the pause page
        int before;             // -1: absent
        std::vector<int> after; // after each press
    };
    const std::vector<Case> cases = {
        {"isSound", "Content/Sound", -1, {1, 0}},
        {"isMusic", "Content/Music", 2, {2, 2}},
        {"isMusic", "Content/Music", 0, {1, 0}},
        {"isVibration", "Content/Vibrate", 1, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.before));
        if (c.before >= 0) prefs().setInt(c.key, c.before);
        else ASSERT_FALSE(prefs().hasKey(c.key)) << "the absent case runs first";
        openLevel(1);
        gm().ShowPausePage();
        frame();
        SceneObject& mark = *must(kPages + "Pause/" + c.button).child(0);
        EXPECT_EQ(mark.activeSelf(), c.before == 1) << "mark on creation";
        for (int expected : c.after) {
            click(kPages + "Pause/" + c.button);
            EXPECT_EQ(prefs().getInt(c.key, 0), expected);
            if (expected == 0 || expected == 1) {
                EXPECT_EQ(mark.activeSelf(), expected == 1);
            }
            if (std::string(c.key) == "isSound") {
                EXPECT_EQ(prefs().getInt("sound", -1), expected == 1 ? 0 : 1);
            }
            if (std::string(c.key) == "isMusic") {
                EXPECT_EQ(must("/GameController/Music").getComponent<AudioSource>()->enabled(), expected == 0);
            }
        }
    }
}

TEST_F(OutcomePagesTest, FreeGunPopupEquipsTheBowWhateverWasEquipped) {
    prefs().setInt("currentGun", 0);
    openLevel(1);
    // Changed after the level has opened, so the popup finds gun 3 equipped and still has to
    // replace it with 1.
    prefs().setInt("currentGun", 3);
    // Opened directly, which skips the usual way through unlocking level 4 and the delay that
    // follows it.
    gm().freeGunpopup->setActive(true);
    ASSERT_TRUE(click(kPages + "FreeGunPopup/Content/Equip"));
    EXPECT_EQ(prefs().getInt("currentGun"), 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Bow Unlocked."});
    EXPECT_EQ(events("vibrate").back().num("ms"), 20);
    EXPECT_FALSE(active(kPages + "FreeGunPopup"));
}

} // namespace
