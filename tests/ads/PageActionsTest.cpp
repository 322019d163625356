// The page action of every screen: the analytics event it sends, what it requests (banner,
// interstitials), what it schedules (interstitial chances, the rate/share check), and the
// edge cases of the test identifiers, the banner switch, the in-game order values and the
// show-ad-from threshold.
#include "AdsFixture.h"

#include "ads/AdOrder.h"
#include "promo/ShareApp.h"

using namespace ls;
using namespace adstest;

namespace {

const char* const kAllReady = R"({"all": {"loadSeconds": 0, "fillRate": 1}})";

// "none", "hidden" or "shown".
std::string bannerState(AdScript& a) {
    if (!a.bannerView) return "none";
    return services().ads().admob().bannerShown(a.bannerView) ? "shown" : "hidden";
}

class PageActionsTest : public AdsTest {
protected:
    std::string banner() { return bannerState(ads()); }
    int interstitialRequests() {
        int n = 0;
        for (const auto& c : calls("AdMob", "interstitial")) n += c == "create";
        return n;
    }
};

TEST_F(PageActionsTest, EveryPageSendsItsEventAndDecidesTheBannerAndTheRequests) {
    profile(kAllReady);
    config.bannerAdsActive = 1;
    config.showAdFromIndex = "0";
    config.adsOrderData = {0, 1, 2, 3};
    config.LC_delay = 2;
    config.LF_Delay = 3;
    config.RateData = std::vector<float>{1, 2};
    createGame();
    ads().AdtoAdDelay = 1; // the gate is open again by the next page
    frame();
    capture.end();
    capture.begin(engine);

    struct Step {
        myPage page;
        int level;
        bool hideAfter; // the caller hides the banner after its page action (shop, level selection)
        const char* event;
        const char* bannerAfter;
        int interstitialRequests; // AdMob interstitials requested so far
        int ironSourceLoads;      // IronSource interstitial loads so far
    };
    const std::vector<Step> steps = {
        {myPage::menu, 1, false, "start My_Menu1", "hidden", 0, 0},
        {myPage::levelSelection, 1, true, "start My_Levelselection1", "hidden", 0, 0},
        {myPage::inGame, 1, false, "start My_InGame1", "shown", 1, 0}, // order value 0, threshold met
        {myPage::levelComplete, 1, false, "complete My_LevelComplete1", "shown", 1, 0},
        {myPage::upgrade, 1, true, "start My_Upgrade1", "hidden", 1, 0},
        {myPage::inGame, 2, false, "start My_InGame2", "shown", 1, 0}, // the chance moved the order on: value 1
        {myPage::levelFail, 2, false, "fail My_LevelFail2", "shown", 1, 0},
        {myPage::inGame, 2, false, "start My_InGame2", "shown", 1, 1}, // value 2: IronSource loads
        {myPage::PrelevelFail, 2, false, "fail My_PreLevelFail2", "shown", 1, 1},
        {myPage::menu, 1, false, "start My_Menu1", "shown", 1, 1}, // one banner per run
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + ": " + s.event);
        const size_t before = events("analytics").size();
        ads().RunActions(s.page, s.level);
        if (s.hideAfter) ads::HideBannerAd();
        run(4); // past the page's interstitial chance
        const auto sent = analytics();
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back(), s.event);
        EXPECT_EQ(banner(), s.bannerAfter);
        EXPECT_EQ(interstitialRequests(), s.interstitialRequests);
        int ironLoads = 0;
        for (const auto& c : calls("IronSource", "interstitial")) ironLoads += c == "load";
        EXPECT_EQ(ironLoads, s.ironSourceLoads);
    }
    // The rate/share check runs for completed levels only: level 2 failed and is a rate level too.
    const auto rate = opened("RatePopup");
    ASSERT_EQ(rate.size(), 1u);
    EXPECT_NEAR(rate[0] - events("page_action")[3].time, 1, 0.02);
    // The two chances came LC_delay and LF_Delay after their pages; each closed the gate.
    const auto chances = events("ad_chance");
    ASSERT_EQ(chances.size(), 2u);
    const auto actions = events("page_action");
    EXPECT_NEAR(chances[0].time - actions[3].time, 2, 0.02);
    EXPECT_NEAR(chances[1].time - actions[6].time, 3, 0.02);
    EXPECT_EQ(calls("AdMob", "banner"), (Names{"create", "load", "hide", "hide", "show", "hide", "show", "show"}));
}

TEST_F(PageActionsTest, TestIdentifiersComeWithAToastOnEveryMenuVisitAndKeepTheBannerUnit) {
    profile(kAllReady);
    config.bannerAdsActive = 1;
    createGame();
    ads().isTestingIds = true;
    frame();
    const std::string productionBanner = ads().admobBannerID;
    for (int visit = 0; visit < 3; ++visit) {
        ads().RunActions(myPage::menu, 1);
        run(0.5);
    }
    EXPECT_EQ(toasts(), Names(3, "These are all testing ids..Please turn of testing mode"));
    EXPECT_EQ(ads().admobID, ads().testAdmobID);
    EXPECT_EQ(ads().admobRewardedID, ads().testAdmobRewardedID);
    EXPECT_EQ(ads().lumoID, ads().testLumoID);
    EXPECT_EQ(ads().ironSourceID, ads().testIronSourceID);
    EXPECT_EQ(ads().admobBannerID, productionBanner);
    EXPECT_TRUE(networks().lumo().testMode()) << "Lumo Ads starts in test mode";
    ads().RunActions(myPage::inGame, 1);
    std::string interstitialUnit, bannerUnit;
    for (const auto& e : events("ad"))
        if (e.str("call") == "create" && e.str("network") == "AdMob") {
            if (e.str("format") == "interstitial") interstitialUnit = e.str("unit");
            if (e.str("format") == "banner") bannerUnit = e.str("unit");
        }
    EXPECT_EQ(interstitialUnit, ads().testAdmobID) << "the replaced unit takes effect at its first use";
    EXPECT_EQ(bannerUnit, productionBanner);
}

TEST_F(PageActionsTest, WithTheBannerSwitchedOffNoBannerIsEverMade) {
    profile(kAllReady);
    config.bannerAdsActive = 0;
    startGame();
    ads().RunActions(myPage::menu, 1);
    for (int i = 0; i < 3; ++i) {
        ads().RunActions(myPage::inGame, 1);
        run(1);
    }
    EXPECT_TRUE(calls("AdMob", "banner").empty());
    EXPECT_FALSE(AdScript::isAdmobBannerAdLoaded) << "each in-game page tries again, and declines";
    EXPECT_EQ(ads().bannerView, 0);
}

TEST_F(PageActionsTest, TheFirstInGamePageBeforeAnyMenuMakesTheBannerHiddenTheNextShowsIt) {
    profile(kAllReady);
    config.bannerAdsActive = 2; // any value but 0 turns it on
    startGame();
    ads().RunActions(myPage::inGame, 1);
    run(0.5);
    EXPECT_EQ(bannerState(ads()), "hidden");
    ads().RunActions(myPage::inGame, 1);
    run(0.5);
    EXPECT_EQ(bannerState(ads()), "shown");
}

// The in-game page by the order value at the rotation's position.
TEST_F(PageActionsTest, InGameOrderValuesDecideTheRequests) {
    struct Row {
        float value;
        bool admobRequested, ironSourceLoaded;
    };
    for (const Row& row : {Row{0, true, false}, Row{1, false, false}, Row{2, false, true}, Row{3, false, false}, Row{0.5f, false, false}}) {
        SCOPED_TRACE("order value " + std::to_string(row.value));
        TearDown();
        SetUp();
        profile(kAllReady);
        config.adsOrderData = {row.value};
        startGame();
        ads().RunActions(myPage::inGame, 1);
        ads().RunActions(myPage::inGame, 1); // a second time: nothing more
        run(0.5);
        int creates = 0, ironLoads = 0;
        for (const auto& c : calls("AdMob", "interstitial")) creates += c == "create";
        for (const auto& c : calls("IronSource", "interstitial")) ironLoads += c == "load";
        EXPECT_EQ(creates, row.admobRequested ? 1 : 0) << "a request is renewed only once the last was shown";
        EXPECT_EQ(ironLoads, row.ironSourceLoaded ? 1 : 0) << "one IronSource load while one is outstanding";
        EXPECT_EQ(ads().requestOnlyOneTime, row.admobRequested);
    }
}

TEST_F(PageActionsTest, TheFirstAdMobRequestWaitsForTheChanceCounterToReachTheThreshold) {
    profile(kAllReady);
    config.showAdFromIndex = "3";
    startGame();
    ads().RunActions(myPage::menu, 1);
    EXPECT_EQ(ads().showAdFrom_Index, 3);
    ads().RunActions(myPage::inGame, 1);
    EXPECT_FALSE(ads().requestOnlyOneTime) << "counter 1 is below 3";
    GameEnumsData::showAdFromIndex = 3;
    ads().RunActions(myPage::inGame, 1);
    EXPECT_TRUE(ads().requestOnlyOneTime);
}

TEST(AdOrder, ShowAdFromTextThatIsNotAnIntegerCountsAsZero) {
    const std::vector<std::pair<std::string, int>> rows = {
        {"3", 3}, {" 2 ", 2}, {"+4", 4}, {"-1", -1}, {"", 0}, {"abc", 0}, {"2.5", 0}, {"3x", 0}, {"+-3", 0}, {"99999999999", 0},
    };
    for (const auto& [text, value] : rows) EXPECT_EQ(integerTextOrZero(text), value) << "\"" << text << "\"";
}

TEST(AdOrder, AbsentListsGiveTheDefaultOrderShortListsRepeat) {
    const std::vector<float> two{2, 1};
    const std::vector<float> empty;
    for (int p = 0; p < kInterstitialPositions; ++p) {
        EXPECT_EQ(orderValue(nullptr, p), static_cast<float>(p));
        EXPECT_EQ(orderValue(&empty, p), static_cast<float>(p));
        EXPECT_EQ(orderValue(&two, p), p % 2 == 0 ? 2.0f : 1.0f);
    }
    const std::vector<float> six{3, 2, 1, 0, 9, 9};
    EXPECT_EQ(orderValue(&six, 3), 0.0f);
}

TEST_F(PageActionsTest, ShowAdFromTextThatIsNotAnIntegerLetsTheFirstChanceThrough) {
    profile(kAllReady);
    config.showAdFromIndex = "two";
    config.adsOrderData = {3, 3, 3, 3};
    config.internalAdsActive = 1;
    startGame();
    ads().RunActions(myPage::menu, 1);
    EXPECT_EQ(ads().showAdFrom_Index, 0);
    ads().ShowAd();
    run(1.5);
    EXPECT_EQ(opened("InternalAdPopup").size(), 1u);
}

// The small page operations: what opens, when, and what it leaves behind.
TEST_F(PageActionsTest, RateShareMoreGamesGiftAndLinkOperations) {
    prefs().setInt("firstTime", 1);
    config.moreGamesIconsActive = 1;
    startGame();
    const std::string panels = "/AdScript/Canvas/";

    setOnline(false);
    ads().ShowRatePopup();
    ads().ShowSharePopup();
    ads().ShowMoreGames();
    EXPECT_FALSE(active(panels + "RatePopup"));
    EXPECT_FALSE(active(panels + "SharePopup"));
    EXPECT_FALSE(active(panels + "MoreGamesPopup")) << "offline: no prompt, no more-games page";
    setOnline(true);
    ads().ShowRatePopup();
    ads().ShowSharePopup();
    ads().ShowMoreGames();
    EXPECT_TRUE(active(panels + "RatePopup"));
    EXPECT_TRUE(active(panels + "SharePopup"));
    EXPECT_TRUE(active(panels + "MoreGamesPopup"));
    ASSERT_TRUE(tap(panels + "MoreGamesPopup/Window/Close")); // it lies over the rate popup
    ASSERT_TRUE(tap(panels + "SharePopup/Window/Later"));
    run(0.35); // it closes after its closing tween

    ASSERT_TRUE(tap(panels + "RatePopup/Window/Stars/Star5"));
    ASSERT_TRUE(tap(panels + "RatePopup/Window/Rate")); // RateApp, then the panel closes
    run(0.35);
    EXPECT_FALSE(active(panels + "RatePopup"));
    EXPECT_EQ(prefs().getInt("ratedone"), 1);
    ads().ShowRatePopup();
    EXPECT_FALSE(active(panels + "RatePopup")) << "never offered again once rated";

    ads().FerrowayBikeLink();
    ads().FerrowayTracksLink();
    Names urls;
    for (const auto& e : events("url_open")) urls.push_back(e.str("url"));
    EXPECT_EQ(urls, (Names{"https://play.google.com/store/apps/details?id=com.example.longshot",
                           "https://play.google.com/store/apps/details?id=com.example.ferrowaybike",
                           "https://play.google.com/store/apps/details?id=com.example.ferrowaytracks"}));

    // A share that went out is recorded; one without a share component is not.
    ads().Share();
    EXPECT_EQ(events("share").size(), 1u);
    EXPECT_EQ(prefs().getInt("sharedone"), 1);
    prefs().setInt("sharedone", 0);
    engine.destroy(ShareApp::instance.get());
    frame();
    ads().Share();
    EXPECT_EQ(events("share").size(), 1u);
    EXPECT_EQ(prefs().getInt("sharedone"), 0);

    ads().ShowFreeGiftPopUp();
    EXPECT_TRUE(active(panels + "FreeGiftPopUp"));
    for (int value : {0, 2}) {
        reader().moreGamesIconsActive = value;
        engine.find(panels + "MoreGamesPopup")->setActive(false);
        ads().ShowMoreGames();
        EXPECT_FALSE(active(panels + "MoreGamesPopup")) << "moreGamesIconsActive " << value;
    }
}

} // namespace
