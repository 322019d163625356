// The mediator's network event handlers: what a rewarded close, a finish and a failure do.
#include "AdsFixture.h"

using namespace ls;
using namespace adstest;

namespace {

int count(const Names& names, const std::string& what) {
    int n = 0;
    for (const auto& x : names) n += x == what;
    return n;
}

TEST_F(AdsTest, AnAdMobRewardedCloseAlwaysRequestsTheNextVideo) {
    for (const char* outcome : {"watched", "skipped"}) {
        SCOPED_TRACE(outcome);
        TearDown();
        SetUp();
        profile(std::string(
                    R"({"all": {"fillRate": 0}, "AdMob": {"rewarded": {"fillRate": 1, "loadSeconds": 0, "showSeconds": 2, "outcome": ")") +
                outcome + "\"}}}");
        startGame();
        ads().RunActions(myPage::menu, 1);
        ads().RequestRewardBasedVideo();
        run(0.5);
        ASSERT_TRUE(networks().admob().isReady(ads().rewardBasedVideo));
        ads().ShowAdmobRewardedAd();
        run(3);
        EXPECT_EQ(calls("AdMob", "rewarded"), (Names{"create", "load", "show", "load"}));
        EXPECT_TRUE(ads().admobRewardedAdRequested);
        EXPECT_TRUE(networks().admob().isReady(ads().rewardBasedVideo));
    }
}

TEST_F(AdsTest, OnlyARewardedVideoWatchedToTheEndReachesTheRewardDispatch) {
    struct Row {
        const char* network;
        const char* outcome;
        bool paid;
    };
    const std::vector<Row> rows = {{"Lumo Ads", "watched", true},   {"Lumo Ads", "skipped", false}, {"Lumo Ads", "failed", false},
                                   {"AdMob", "watched", true},      {"AdMob", "skipped", false},    {"IronSource", "watched", true},
                                   {"IronSource", "skipped", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.network) + " " + row.outcome);
        TearDown();
        SetUp();
        profile(std::string(R"({"all": {"loadSeconds": 0, "showSeconds": 1, "outcome": ")") + row.outcome + "\"}}");
        startGame();
        ads().RunActions(myPage::menu, 1);
        ads().RequestRewardBasedVideo();
        run(0.5);
        LevelCompleteFlags::isFreeCoins = true; // its page is not open: the dispatch logs that
        const std::string net = row.network;
        if (net == "Lumo Ads") ads().ShowLumoRewardedAd();
        else if (net == "AdMob") ads().ShowAdmobRewardedAd();
        else networks().ironSource().show(ads().ironSourceRewarded());
        run(2);
        EXPECT_EQ(events("reward").size(), row.paid ? 1u : 0u);
    }
}

TEST_F(AdsTest, ALumoInterstitialWatchedToTheEndPaysNothing) {
    profile(R"({"all": {"loadSeconds": 0, "showSeconds": 1}})");
    startGame();
    ads().RunActions(myPage::menu, 1);
    run(0.5);
    LevelCompleteFlags::isFreeCoins = true;
    ads().ShowLumoAd();
    run(2);
    EXPECT_TRUE(events("reward").empty());
}

TEST_F(AdsTest, NoLoadFailureRequestsAgainByItself) {
    profile(R"({"all": {"fillRate": 0, "loadSeconds": 1, "retrySeconds": 1000}})");
    config.bannerAdsActive = 1;
    startGame();
    ads().RunActions(myPage::menu, 1);
    ads().RunActions(myPage::inGame, 1);
    ads().RequestRewardBasedVideo();
    ads().LoadIronSourceAd();
    run(60);
    EXPECT_EQ(count(calls("AdMob", "interstitial"), "load"), 1);
    EXPECT_EQ(count(calls("AdMob", "banner"), "load"), 1);
    EXPECT_EQ(count(calls("AdMob", "rewarded"), "load"), 1);
    EXPECT_EQ(count(calls("IronSource", "interstitial"), "load"), 1);
    // Every failure was reported and logged, and changed no request flag.
    int failures = 0;
    for (const auto& e : events("ad")) failures += e.str("event") == "failedToLoad" || e.str("event") == "loadFailed";
    EXPECT_EQ(failures, 4);
    EXPECT_TRUE(AdScript::isAdmobInterstitialAdLoaded);
    EXPECT_TRUE(AdScript::isIronSourceAdLoaded);
    EXPECT_TRUE(ads().admobRewardedAdRequested);
    // A later in-game page does not request the failed interstitial again either.
    ads().RunActions(myPage::inGame, 2);
    run(2);
    EXPECT_EQ(count(calls("AdMob", "interstitial"), "load"), 1);
}

TEST_F(AdsTest, IronSourceHearsTheAppPauseOfAFullScreenAd) {
    profile(R"({"all": {"loadSeconds": 0, "showSeconds": 1}})");
    startGame();
    ads().RunActions(myPage::menu, 1);
    run(0.5);
    ads().ShowLumoAd();
    run(2);
    EXPECT_EQ(count(calls("IronSource"), "pause"), 1);
    EXPECT_EQ(count(calls("IronSource"), "resume"), 1);
    const auto pauses = events("app_pause");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_TRUE(pauses[0].has("paused"));
}

} // namespace
