// The mediator's creation and start in the first scene, its identifiers, the hand-over to the
// menu scene with the menu ad, and the back key's exit page.
#include "AdsFixture.h"

#include <gmock/gmock.h>

using namespace ls;
using namespace adstest;
using ::testing::HasSubstr;

namespace {

TEST_F(AdsTest, CreationShowsTheLoadingPageWithThePrivacyNoticeOverItOnAFirstRun) {
    startGame();
    EXPECT_TRUE(active("/AdScript/Canvas/LoadingPage"));
    EXPECT_TRUE(active("/AdScript/Canvas/PrivacyPopup"));
    for (const char* closed : {"MenuAd", "ExitPopUp", "RatePopup", "SharePopup", "MoreGamesPopup", "FreeGiftPopUp", "InternalAdPopup"})
        EXPECT_FALSE(active(std::string("/AdScript/Canvas/") + closed)) << closed;
    // Drawn over the loading page: a later child of the same canvas.
    SceneObject* canvas = engine.find("/AdScript/Canvas");
    ASSERT_NE(canvas, nullptr);
    int loadingAt = -1, privacyAt = -1;
    for (size_t i = 0; i < canvas->childCount(); ++i) {
        if (canvas->child(i)->name() == "LoadingPage") loadingAt = static_cast<int>(i);
        if (canvas->child(i)->name() == "PrivacyPopup") privacyAt = static_cast<int>(i);
    }
    EXPECT_LT(loadingAt, privacyAt);

    // Networks in the order of the start-up: AdMob and IronSource now, Lumo Ads at the first menu.
    EXPECT_EQ(calls("AdMob"), Names{"initialise"});
    EXPECT_EQ(calls("IronSource"), (Names{"initialise", "create", "initialise", "create"}));
    EXPECT_TRUE(calls("Lumo Ads").empty());
    EXPECT_EQ(analytics(), Names{"start AdscriptScene"});
    EXPECT_EQ(events("analytics")[0].str("part2"), "GameOpened");
    EXPECT_TRUE(ads().istimerShowAd);
    EXPECT_EQ(ads().admobTimer, ads().AdtoAdDelay);
    EXPECT_EQ(ads().gameLink, "https://play.google.com/store/apps/details?id=com.example.longshot");
    EXPECT_EQ(ads().gameName, "Longshot");
    for (const std::string& e : capture.errors) EXPECT_EQ(e.find("AdScript"), std::string::npos) << e;
}

TEST_F(AdsTest, AcceptedPrivacyNoticeStaysClosedOnLaterRuns) {
    prefs().setInt("firstTime", 1);
    startGame();
    EXPECT_TRUE(active("/AdScript/Canvas/LoadingPage"));
    EXPECT_FALSE(active("/AdScript/Canvas/PrivacyPopup"));
}

TEST_F(AdsTest, PreferenceDefaultsWriteTheGiftKeysOnlyWhenAbsent) {
    prefs().setString("isShare", "true");
    capture.end();
    capture.begin(engine);
    startGame();
    EXPECT_EQ(prefs().getString("isFbLike"), "false");
    EXPECT_EQ(prefs().getString("isShare"), "true");
    EXPECT_EQ(prefs().getString("isSubscribe"), "false");
    Names written;
    for (const auto& e : events("pref"))
        if (e.str("key").rfind("is", 0) == 0) written.push_back(e.str("key"));
    EXPECT_EQ(written, (Names{"isFbLike", "isSubscribe"}));
}

TEST_F(AdsTest, MalformedIdentifiersAreLoggedAtStartUpAndTheirNetworkNeverFills) {
    profile(R"({"all": {"loadSeconds": 0.5, "retrySeconds": 2}})");
    createGame();
    ads().ironSourceID = "0A1B2C3D";
    ads().admobID = "ca-app-pub-0000000000000000/12345";
    frame();
    Names mine;
    for (const std::string& e : capture.errors)
        if (e.rfind("AdScript: ", 0) == 0) mine.push_back(e);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_THAT(mine[0], HasSubstr("admobID"));
    EXPECT_THAT(mine[1], HasSubstr("ironSourceID"));
    EXPECT_THAT(mine[1], HasSubstr("0A1B2C3D"));
    ads().RunActions(myPage::menu, 1);
    ads().RunActions(myPage::inGame, 1);
    ads().LoadIronSourceAd();
    run(20);
    EXPECT_TRUE(ads().interstitial);
    EXPECT_FALSE(networks().admob().isReady(ads().interstitial));
    EXPECT_FALSE(networks().ironSource().isReady(ads().ironSourceInterstitial()));
    EXPECT_FALSE(networks().ironSource().isReady(ads().ironSourceRewarded()));
    EXPECT_TRUE(networks().lumo().isReady(ads().lumoInterstitial())) << "the well-formed networks still fill";
}

// CheckMenuAd with and without the menu-ad picture: when the menu opens, when the menu ad shows
// and with which picture.
TEST_F(AdsTest, TheHandOverOpensTheMenuAndShowsTheMenuAdOnce) {
    struct Row {
        bool pictureArrived;
        double menuAfter, menuAdAfter; // game seconds after CheckMenuAd
        const char* picture;
    };
    for (const Row& row : {Row{true, 0, 1.2, "picture:1:menu ad"}, Row{false, 8, 9.2, "menu_ad_dummy"}}) {
        SCOPED_TRACE(row.pictureArrived ? "picture arrived" : "no picture");
        TearDown();
        SetUp();
        startGame();
        run(1);
        Image* picture = ads().MenuAdImage.get();
        ASSERT_NE(picture, nullptr);
        if (row.pictureArrived) picture->sprite = "picture:1:menu ad";
        const double t0 = engine.time().time;
        ads().CheckMenuAd();
        runToGameTime(t0 + row.menuAdAfter + 1);
        const auto loads = events("scene_load");
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_EQ(loads[1].str("name"), "Menu");
        EXPECT_NEAR(loads[1].time - t0, row.menuAfter, 0.02);
        EXPECT_FALSE(active("/AdScript/Canvas/LoadingPage"));
        const auto shown = opened("MenuAd");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NEAR(shown[0] - t0, row.menuAdAfter, 0.02);
        EXPECT_EQ(ads().MenuAdImage->sprite, row.picture);
        EXPECT_EQ(scene(), "Menu");
        EXPECT_TRUE(AdScript::instance) << "the mediator survives the scene load";
    }
}

TEST_F(AdsTest, WithTheMenuAdOffTheMenuOpensAtOnceWithoutIt) {
    startGame();
    ads().OpenMenuScene();
    frame();
    EXPECT_EQ(scene(), "Menu");
    EXPECT_FALSE(active("/AdScript/Canvas/LoadingPage"));
    run(12);
    EXPECT_TRUE(opened("MenuAd").empty());
}

TEST_F(AdsTest, BackKeyOpensTheExitPageOnlyWithTheMenuAdOnAndOnline) {
    struct Row {
        int menuAdActive;
        bool online;
        bool picture;
        bool opens;
    };
    const std::vector<Row> rows = {
        {1, true, false, true}, {1, true, true, true}, {1, false, false, false}, {0, true, false, false}, {2, true, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE("MenuAdActive " + std::to_string(row.menuAdActive) + (row.online ? " online" : " offline") +
                     (row.picture ? " with picture" : ""));
        TearDown();
        SetUp();
        config.MenuAdActive = row.menuAdActive;
        setOnline(row.online);
        startGame();
        if (row.picture) ads().ExitAdImage->sprite = "picture:2:exit ad";
        frame();
        EXPECT_FALSE(active("/AdScript/Canvas/ExitPopUp")) << "nothing without the key";
        input.back();
        frame();
        EXPECT_EQ(active("/AdScript/Canvas/ExitPopUp"), row.opens);
        if (row.opens) {
            EXPECT_EQ(ads().ExitAdImage->sprite, row.picture ? "picture:2:exit ad" : "exit_ad_dummy");
        }
    }
}

} // namespace
