// Interstitial chances in virtual time: the rotation over the order list and its four chains,
// the gate and its countdown, the chance counter's threshold, the reloads the chains schedule,
// the house ad as last resort and the delayed destroy of a shown AdMob interstitial.
#include "AdsFixture.h"

using namespace ls;
using namespace adstest;

namespace {

class InterstitialsTest : public AdsTest {
protected:
    // Every full-screen ad and house ad shown so far, in order: "AdMob", "house ad", ...
    Names shown() const {
        Names out;
        for (const auto& e : ls::trace().recorded()) {
            if (e.kind == "ad" && e.str("screen") == "card_open") out.push_back(e.str("network"));
            if (e.kind == "page" && e.str("name") == "InternalAdPopup") out.push_back("house ad");
        }
        return out;
    }
    int count(const std::string& network, const std::string& format, const std::string& call) const {
        int n = 0;
        for (const auto& c : calls(network, format)) n += c == call;
        return n;
    }
    // A run with the given behaviour and configuration, its Lumo Ads started by a menu visit.
    void begin(const std::string& behaviour, std::vector<float> order, int houseAd, int delay) {
        profile(behaviour);
        config.adsOrderData = std::move(order);
        config.internalAdsActive = houseAd;
        createGame();
        ads().AdtoAdDelay = delay;
        frame();
        ads().RunActions(myPage::menu, 1);
        run(0.5);
    }
    // A level: it starts (in-game page action), then a chance after it ended.
    void level() {
        ads().RunActions(myPage::inGame, 1);
        run(0.5);
        ads().ShowAd();
        run(3);
        if (SceneObject* house = ads().internalAdPopup.get()) house->setActive(false);
    }
};

const char* const kAllReadyShort = R"({"all": {"loadSeconds": 0, "fillRate": 1, "showSeconds": 1}})";

TEST_F(InterstitialsTest, WithEveryNetworkReadyTheOrderCyclesAdMobLumoIronSourceHouseAd) {
    begin(kAllReadyShort, {0, 1, 2, 3}, 1, 0);
    for (int i = 0; i < 8; ++i) level();
    EXPECT_EQ(shown(), (Names{"AdMob", "Lumo Ads", "IronSource", "house ad", "AdMob", "Lumo Ads", "IronSource", "house ad"}));
    EXPECT_EQ(GameEnumsData::adsOrder, 0);
}

TEST_F(InterstitialsTest, AChanceWhileTheGateIsClosedShowsNothingAndKeepsTheRotation) {
    begin(kAllReadyShort, {1, 1, 1, 1}, 0, 5);
    ads().ShowAd();
    EXPECT_FALSE(ads().istimerShowAd);
    EXPECT_EQ(GameEnumsData::adsOrder, 1);
    run(0.5);
    ads().ShowAd();
    run(2);
    EXPECT_EQ(shown(), Names{"Lumo Ads"});
    EXPECT_EQ(GameEnumsData::adsOrder, 1);
}

TEST_F(InterstitialsTest, WithThreshold3TheFirstTwoChancesOfARunShowNothing) {
    config.showAdFromIndex = "3";
    begin(kAllReadyShort, {1, 1, 1, 1}, 0, 0);
    for (int chance = 1; chance <= 4; ++chance) {
        ads().ShowAd();
        run(2.5);
        EXPECT_EQ(shown().size(), chance < 3 ? 0u : static_cast<size_t>(chance - 2)) << "chance " << chance;
    }
    EXPECT_EQ(GameEnumsData::showAdFromIndex, 3) << "the counter stops at the threshold";
}

TEST_F(InterstitialsTest, OfflineChancesAreNotTakenButCountTowardsTheThreshold) {
    config.showAdFromIndex = "2";
    begin(kAllReadyShort, {1, 1, 1, 1}, 0, 0);
    setOnline(false);
    ads().ShowAd();
    ads().ShowAd();
    EXPECT_EQ(GameEnumsData::showAdFromIndex, 3);
    EXPECT_TRUE(ads().istimerShowAd);
    setOnline(true);
    ads().ShowAd();
    run(2);
    EXPECT_EQ(shown(), Names{"Lumo Ads"});
}

// The gate reopens AdtoAdDelay seconds of game time after a chance closed it (at least 1 s).
TEST_F(InterstitialsTest, TheGateReopensAfterAdtoAdDelaySeconds) {
    for (const auto& [delay, reopens] : std::vector<std::pair<int, double>>{{5, 5}, {0, 1}, {7, 7}}) {
        SCOPED_TRACE("AdtoAdDelay " + std::to_string(delay));
        TearDown();
        SetUp();
        begin(R"({"all": {"fillRate": 0}})", {1, 1, 1, 1}, 0, delay);
        ads().admobTimer = delay; // as the configuration's reopening leaves it
        ads().ShowAd();
        const double closedAt = engine.time().time;
        while (!ads().istimerShowAd && engine.time().time < closedAt + 20) frame();
        EXPECT_NEAR(engine.time().time - closedAt, reopens, 0.02);
        EXPECT_EQ(ads().admobTimer, delay);
    }
}

TEST_F(InterstitialsTest, OddDelaysHalveToWholeSecondsForTheScheduledReloads) {
    // Lumo first, Lumo not ready, IronSource ready: IronSource shows and the AdMob request
    // follows AdtoAdDelay / 2 = 3 s later.
    begin(R"({"all": {"loadSeconds": 0, "showSeconds": 1}, "Lumo Ads": {"all": {"fillRate": 0, "retrySeconds": 1000}}})", {1, 1, 1, 1}, 0,
          7);
    ads().LoadIronSourceAd();
    run(0.5);
    ads().ShowAd();
    const double chanceAt = engine.time().time;
    run(6);
    EXPECT_EQ(shown(), Names{"IronSource"});
    EXPECT_TRUE(AdScript::shownIronSourceAlterToLumo);
    double requestedAt = -1;
    for (const auto& e : events("ad"))
        if (e.str("network") == "AdMob" && e.str("format") == "interstitial" && e.str("call") == "create") requestedAt = e.time;
    EXPECT_NEAR(requestedAt - chanceAt, 3, 0.02);
}

TEST_F(InterstitialsTest, AdMobShownWithLumoNotReadyStartsOneIronSourceLoad) {
    begin(R"({"all": {"loadSeconds": 0, "showSeconds": 1}, "Lumo Ads": {"all": {"fillRate": 0, "retrySeconds": 1000}},
              "IronSource": {"interstitial": {"loadSeconds": 30}}})",
          {0, 0, 0, 0}, 0, 6);
    ads().RunActions(myPage::inGame, 1);
    run(0.5);
    ads().ShowAd();
    EXPECT_EQ(count("IronSource", "interstitial", "load"), 1) << "at once";
    run(8); // past the scheduled repeat, AdtoAdDelay / 2 = 3 s later
    EXPECT_EQ(shown(), Names{"AdMob"});
    EXPECT_EQ(count("IronSource", "interstitial", "load"), 1) << "the repeat finds the load outstanding";
}

TEST_F(InterstitialsTest, IronSourceShownForLumoMakesTheNextIronSourceChanceSkipIt) {
    struct Row {
        bool admobRequested;
        Names expected;
    };
    for (const Row& row : {Row{true, {"IronSource", "AdMob"}}, Row{false, {"IronSource", "house ad"}}}) {
        SCOPED_TRACE(row.admobRequested ? "AdMob requested in the run" : "no AdMob request yet");
        TearDown();
        SetUp();
        config.showAdFromIndex = "0";
        begin(R"({"all": {"loadSeconds": 0, "showSeconds": 1}, "Lumo Ads": {"all": {"fillRate": 0, "retrySeconds": 1000}}})", {1, 2, 1, 2},
              1, 0);
        ads().AdtoAdDelay = 100; // keeps the Lumo chain's own AdMob request out of the way
        if (row.admobRequested) ads().RequestInterstitialAds();
        ads().LoadIronSourceAd();
        run(0.5);
        ads().ShowAd(); // Lumo first: IronSource stands in
        run(3);
        ads().istimerShowAd = true;
        ads().LoadIronSourceAd();
        run(0.5);
        ASSERT_TRUE(networks().ironSource().isReady(ads().ironSourceInterstitial()));
        ads().ShowAd(); // IronSource first, ready, but skipped once
        run(3);
        EXPECT_EQ(shown(), row.expected);
        EXPECT_FALSE(AdScript::shownIronSourceAlterToLumo);
    }
}

TEST_F(InterstitialsTest, HouseAdFirstWithoutTheHouseAdAndNothingReadyShowsNothing) {
    begin(R"({"all": {"fillRate": 0, "retrySeconds": 1000}})", {3, 3, 3, 3}, 0, 10);
    ads().RunActions(myPage::inGame, 1);
    ads().ShowAd();
    run(3);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(ads().istimerShowAd) << "the chance was taken: the gate closed";
    EXPECT_EQ(GameEnumsData::adsOrder, 1);
}

TEST_F(InterstitialsTest, TheDestroy10sAfterAShowDisposesOfTheShownInterstitialNotANewerOne) {
    begin(R"({"all": {"loadSeconds": 0, "showSeconds": 1}})", {0, 0, 0, 0}, 0, 0);
    ads().RunActions(myPage::inGame, 1);
    run(0.5);
    const AdUnit first = ads().interstitial;
    ads().ShowAd();
    const double shownAt = engine.time().time;
    run(3);
    ads().RunActions(myPage::inGame, 2); // renews the request within the 10 s
    const AdUnit second = ads().interstitial;
    ASSERT_NE(second, first);
    runToGameTime(shownAt + 9.9);
    EXPECT_FALSE(networks().admob().destroyed(first));
    runToGameTime(shownAt + 10.1);
    EXPECT_TRUE(networks().admob().destroyed(first));
    EXPECT_FALSE(networks().admob().destroyed(second));
    ads().ShowAd();
    run(3);
    EXPECT_EQ(shown(), (Names{"AdMob", "AdMob"})) << "the newer interstitial still shows";
}

TEST_F(InterstitialsTest, AnAbsentOrderListUsesTheDefaultOrder) {
    config.adsOrderData.reset();
    begin(kAllReadyShort, {}, 1, 0);
    reader().adsOrderData.reset(); // no configuration document
    for (int i = 0; i < 4; ++i) level();
    EXPECT_EQ(shown(), (Names{"AdMob", "Lumo Ads", "IronSource", "house ad"}));
}

TEST_F(InterstitialsTest, AShortOrderListRepeats) {
    begin(kAllReadyShort, {1, 3}, 1, 0);
    for (int i = 0; i < 4; ++i) level();
    EXPECT_EQ(shown(), (Names{"Lumo Ads", "house ad", "Lumo Ads", "house ad"}));
}

} // namespace
