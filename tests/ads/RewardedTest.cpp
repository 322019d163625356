// Rewarded videos: the rotation and its three chains with their toasts and AdMob reloads, the
// reward dispatch over the pending-reward flags, and each rewarded button of the game through
// the real scenes with a real tap.
#include "AdsFixture.h"

#include "play/GameManager.h"
#include "play/StaticVariables.h"
#include "screens/ExtraBulletsPopup.h"

using namespace ls;
using namespace adstest;

namespace {

const char* const kTryAgain = "Ads are not ready to show.Please try again.";
const char* const kTapAgain = "Ads are not ready. Please Tap again.";

class RewardedTest : public AdsTest {
protected:
    // Rewarded videos that took the screen, by network.
    Names shownVideos() const {
        Names out;
        for (const auto& e : events("ad"))
            if (e.str("screen") == "card_open" && e.str("format") == "rewarded") out.push_back(e.str("network"));
        return out;
    }
    void begin(const std::string& behaviour, std::optional<std::vector<float>> order = std::vector<float>{0, 1, 2}) {
        profile(behaviour);
        config.rewardedAdsOrderData = std::move(order);
        prefs().setInt("firstTime", 1); // the privacy notice was accepted in an earlier run
        startGame();
        ads().RunActions(myPage::menu, 1);
        run(0.5);
    }
    // The in-game scene playing level 1, reached as through the menu; the mediator stays.
    // The start-up hand-over to the menu, as the configuration reader makes it.
    void handOver() {
        if (!active("/AdScript/Canvas/LoadingPage")) return;
        ads().OpenMenuScene();
        frame();
    }
    void playLevel() {
        handOver();
        ScreenManagerFlags::isMainMenu = true;
        LevelSelectionHandlerFlags::selectedLevel = 1;
        if (!prefs().hasKey("currentLevel")) prefs().setInt("currentLevel", 1);
        engine.loadScene("InGame");
        frame();
    }
    GameManager& gm() { return *GameManager::instance.get(); }
    void waitUncovered() {
        for (int i = 0; i < 60 * 30 && engine.covered(); ++i) frame();
    }
    int rewards() const { return static_cast<int>(events("reward").size()); }
};

TEST_F(RewardedTest, TheRotationMovesOnWhetherOrNotAVideoShows) {
    begin(R"({"all": {"loadSeconds": 0, "showSeconds": 1}})");
    ads().RequestRewardBasedVideo();
    run(0.5);
    for (int i = 0; i < 6; ++i) {
        ads().ShowRewardedVideo();
        run(2);
    }
    EXPECT_EQ(shownVideos(), (Names{"AdMob", "Lumo Ads", "IronSource", "AdMob", "Lumo Ads", "IronSource"}));

    // Nothing ready: the same rotation, told by the chains' toasts.
    TearDown();
    SetUp();
    begin(R"({"all": {"fillRate": 0, "retrySeconds": 1000}})");
    for (int i = 0; i < 6; ++i) ads().ShowRewardedVideo();
    EXPECT_TRUE(shownVideos().empty());
    EXPECT_EQ(toasts(), (Names{kTryAgain, kTapAgain, kTapAgain, kTryAgain, kTapAgain, kTapAgain}));
    Names positions;
    for (const auto& e : events("rewarded_request")) positions.push_back(std::to_string(static_cast<int>(e.num("position"))));
    EXPECT_EQ(positions, (Names{"0", "1", "2", "0", "1", "2"}));
}

TEST_F(RewardedTest, TheFirstRequestOfARunFindsAdMobUnloadedTheSecondTapCanShowIt) {
    begin(R"({"all": {"loadSeconds": 1, "showSeconds": 1}, "Lumo Ads": {"all": {"fillRate": 0, "retrySeconds": 1000}},
              "IronSource": {"all": {"fillRate": 0, "retrySeconds": 1000}}})",
          std::vector<float>{0});
    EXPECT_FALSE(ads().admobRewardedAdRequested) << "nothing requests a video before the first request";
    ads().ShowRewardedVideo();
    EXPECT_EQ(toasts(), Names{kTryAgain});
    EXPECT_TRUE(ads().admobRewardedAdRequested);
    run(1.5);
    ads().ShowRewardedVideo();
    run(2);
    EXPECT_EQ(shownVideos(), Names{"AdMob"});
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(RewardedTest, IronSourceFirstWithoutTheAdMobVideoEndsSilently) {
    profile(R"({"all": {"fillRate": 0, "retrySeconds": 1000}})");
    config.rewardedAdsOrderData = std::vector<float>{2};
    startGame(); // no menu visit: the AdMob video object is not set up
    ads().ShowRewardedVideo();
    run(0.5);
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(ads().admobRewardedAdRequested);
}

TEST_F(RewardedTest, AnAbsentOrderListUsesTheDefaultOrder) {
    begin(R"({"all": {"loadSeconds": 0, "showSeconds": 1}})", std::nullopt);
    ads().RequestRewardBasedVideo();
    run(0.5);
    for (int i = 0; i < 3; ++i) {
        ads().ShowRewardedVideo();
        run(2);
    }
    EXPECT_EQ(shownVideos(), (Names{"AdMob", "Lumo Ads", "IronSource"}));
}

TEST_F(RewardedTest, ASuccessWithNoFlagSetPaysNothingButKeepsAnAdMobLoadGoing) {
    begin(R"({"all": {"loadSeconds": 0, "showSeconds": 1}, "AdMob": {"all": {"loadSeconds": 5}}})");
    ads().ShowLumoRewardedAd(); // a video no offer asked for: no flag is set
    run(2);
    EXPECT_EQ(rewards(), 0);
    EXPECT_TRUE(ads().admobRewardedAdRequested);
    EXPECT_EQ(calls("AdMob", "rewarded"), (Names{"create", "load"}));
}

TEST_F(RewardedTest, TwoFlagsSetPayTwiceInTheDispatchOrder) {
    begin(R"({"all": {"loadSeconds": 0, "showSeconds": 1}})");
    playLevel();
    engine.find("/Canvas/Pages/LevelComplete")->setActive(true);
    engine.find("/Canvas/Pages/ExtraBullets")->setActive(true);
    const int coins = StaticVariables::totalCoins;
    gm().currentBullets = 1;
    LevelCompleteFlags::isFreeCoins = true;
    ExtraBulletsPopupFlags::isExtraBullet = true;
    ads().VideoSuccessEvent();
    Names flags;
    for (const auto& e : events("reward")) flags.push_back(e.str("flag"));
    EXPECT_EQ(flags, (Names{"LevelComplete.isFreeCoins", "ExtraBulletsPopup.isExtraBullet"}));
    EXPECT_EQ(gm().currentBullets, 3);
    EXPECT_EQ(StaticVariables::totalCoins, coins + 100);
    EXPECT_TRUE(LevelCompleteFlags::isFreeCoins) << "the dispatch clears no flag";
}

TEST_F(RewardedTest, ALevelStartClearsAFlagLeftByThePreviousLevel) {
    begin(R"({"all": {"loadSeconds": 0, "showSeconds": 1}})");
    LevelFailFlags::isSkipLevel = true;
    PauseFlags::isSkipLevel = true;
    playLevel();
    EXPECT_FALSE(LevelFailFlags::isSkipLevel);
    EXPECT_FALSE(PauseFlags::isSkipLevel);
    const int level = StaticVariables::currentLevel;
    ads().VideoSuccessEvent();
    run(1);
    EXPECT_EQ(rewards(), 0);
    EXPECT_EQ(StaticVariables::currentLevel, level);
}

// Each rewarded button of the game, tapped on its real page. With the networks filling, the
// video covers the game for its 4 s, four times the flag's 1 s, and still pays once; with
// nothing filling, the first chain's toast shows and nothing is paid.
TEST_F(RewardedTest, EachRewardedButtonPaysOnceWhenAVideoIsWatchedAndNothingWhenNoneFills) {
    const std::string pages = "/Canvas/Pages/";
    struct Row {
        const char* name;
        std::function<bool()> reachAndTap; // opens the page and taps its button
        std::function<int()> measure;      // what the reward changes
        int paid;                          // its change when a video was watched
        const char* toast;
        const char* sceneAfter;           // the scene the reward leads to
        const char* key;                  // the preference the reward writes, once (null: none)
        bool throughLoading;              // the reward's scene change passes the loading scene
        const char* notReady = kTryAgain; // the toast when nothing fills
    };
    const std::vector<Row> rows = {
        {"complete page free coins",
         [&] {
             playLevel();
             gm().TestHit(gm().targetPoints);
             run(2.5);
             waitUncovered(); // the level's interstitial chance may show first
             return tap(pages + "LevelComplete/Content/FreeCoins");
         },
         [] { return static_cast<int>(StaticVariables::totalCoins); }, 100, "100 Coins Added Successfully.", "InGame", "totalCoins", false},
        {"shop free coins",
         [&] {
             handOver();
             engine.loadScene("Upgrade");
             frame();
             return tap("/Canvas/Shop/FreeCoins");
         },
         [] { return static_cast<int>(StaticVariables::totalCoins); }, 100, "100 Coins Added Successfully.", "Upgrade", "totalCoins",
         false},
        {"fail page skip level",
         [&] {
             playLevel();
             gm().currentBullets = 0;
             gm().CheckGameOver();
             frame();
             if (!tap(pages + "ExtraBullets/Content/Close")) return false;
             run(0.5);
             waitUncovered(); // the fail page's interstitial chance
             return tap(pages + "LevelFail/Content/Skip");
         },
         [] { return static_cast<int>(StaticVariables::currentLevel); }, 1, "Level Skipped Successfully.", "Menu", "currentLevel", true},
        {"extra bullets",
         [&] {
             ExtraBulletsPopup::clickCount = 1; // the free offer was used earlier in the run
             playLevel();
             gm().currentBullets = 0;
             gm().CheckGameOver();
             frame();
             return tap(pages + "ExtraBullets/Content/Video");
         },
         [&] { return GameManager::instance ? gm().currentBullets : -1; }, 2, "Added 2 Arrows.", "InGame", nullptr, false},
        {"pause page skip level",
         [&] {
             playLevel();
             return tap("/Canvas/HUD/PauseButton") && tap(pages + "Pause/Content/Skip");
         },
         [] { return static_cast<int>(StaticVariables::currentLevel); }, 1, "Level Skipped Successfully.", "InGame", "currentLevel", false},
        {"free-gift panel video",
         [&] {
             handOver();
             const std::string panel = "/AdScript/Canvas/FreeGiftPopUp/";
             if (!tap("/Canvas/MainMenu/FreeGift") || !tap(panel + "FreeGiftBtn")) return false;
             run(0.4);
             return tap(panel + "Sheet/Video");
         },
         [] { return static_cast<int>(StaticVariables::totalCoins); }, 500, "500 Coins Added Successfully.", "Menu", "totalCoins", false,
         kTapAgain},
    };
    for (const Row& row : rows) {
        for (const bool filling : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (filling ? ", networks filling" : ", nothing filling"));
            TearDown();
            SetUp();
            begin(filling ? R"({"all": {"loadSeconds": 0, "showSeconds": 4}})" : R"({"all": {"fillRate": 0, "retrySeconds": 1000}})");
            const size_t toastsBefore = toasts().size();
            ASSERT_TRUE(row.reachAndTap()) << "the button was tapped";
            // The pages pay their own points when they open; the video's reward comes later.
            const int before = row.measure();
            const size_t prefsBefore = events("pref").size();
            const size_t loadsBefore = events("scene_load").size();
            run(8);
            int writes = 0;
            const auto prefWrites = events("pref");
            for (size_t i = prefsBefore; i < prefWrites.size(); ++i) writes += row.key && prefWrites[i].str("key") == row.key;
            bool loading = false;
            const auto loads = events("scene_load");
            for (size_t i = loadsBefore; i < loads.size(); ++i) loading = loading || loads[i].str("name") == "LoadingScene";
            const Names shown = toasts();
            const Names after(shown.begin() + static_cast<long>(toastsBefore), shown.end());
            if (filling) {
                EXPECT_EQ(shownVideos().size(), 1u);
                EXPECT_EQ(rewards(), 1);
                EXPECT_EQ(row.measure() - before, row.paid);
                EXPECT_EQ(after, Names{row.toast});
                EXPECT_EQ(scene(), row.sceneAfter);
                if (row.key) {
                    EXPECT_EQ(writes, 1) << row.key << " written once";
                }
                EXPECT_EQ(loading, row.throughLoading);
            } else {
                EXPECT_EQ(rewards(), 0);
                EXPECT_EQ(row.measure(), before);
                EXPECT_EQ(writes, 0);
                EXPECT_FALSE(loading);
                EXPECT_EQ(after, Names{row.notReady});
            }
        }
    }
}

} // namespace
