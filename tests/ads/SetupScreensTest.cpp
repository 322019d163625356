// The ad set-up scene: dummy pages reported to the mediator with their own level counter, the
// canvas every page change switches off, and the single-operation buttons with the status line.
#include "AdsFixture.h"

#include "ads/AdsetupDummyUI.h"

using namespace ls;
using namespace adstest;

namespace {

class SetupScreensTest : public AdsTest {
protected:
    void openSetup() {
        engine.loadSceneNow("AdSetup");
        installConfiguration();
        frame();
    }
    std::string status() {
        Text* t = ads().debugTxt.get();
        return t ? t->text : "<no status line>";
    }
    Names pageActions() const {
        Names out;
        for (const auto& e : events("page_action")) out.push_back(e.str("page") + " " + std::to_string(static_cast<int>(e.num("level"))));
        return out;
    }
};

TEST_F(SetupScreensTest, DummyPagesReportWithTheScreensOwnLevelCounter) {
    openSetup();
    EXPECT_TRUE(active("/SetupCanvas/MenuPage"));
    EXPECT_FALSE(active("/AdScript/Canvas/LoadingPage")) << "the set-up scene has no loading page";
    ASSERT_TRUE(tap("/SetupCanvas/MenuPage/Playlevel"));
    ASSERT_TRUE(tap("/SetupCanvas/InGamePage/Completelevel"));
    ASSERT_TRUE(tap("/SetupCanvas/LevelCompletePage/Playlevel"));
    ASSERT_TRUE(tap("/SetupCanvas/InGamePage/Faillevel"));
    ASSERT_TRUE(tap("/SetupCanvas/LevelFailPage/Shop"));
    ASSERT_TRUE(tap("/SetupCanvas/UpgradePage/Levelselection"));
    EXPECT_EQ(pageActions(), (Names{"menu 0", "inGame 0", "levelComplete 1", "inGame 1", "levelFail 1", "upgrade 1", "levelSelection 1"}));
    EXPECT_TRUE(active("/SetupCanvas/LevelSelectionPage"));
    for (const char* closed : {"MenuPage", "UpgradePage", "InGamePage", "LevelCompletePage", "LevelFailPage"})
        EXPECT_FALSE(active(std::string("/SetupCanvas/") + closed)) << closed;
    Canvas* adsCanvas = engine.find("/AdsCanvas")->getComponent<Canvas>();
    EXPECT_FALSE(adsCanvas->enabled()) << "switched off by the first page change and never on again";
}

TEST_F(SetupScreensTest, ButtonsDriveSingleOperationsAndWriteTheStatusLine) {
    profile(R"({"all": {"loadSeconds": 0, "showSeconds": 1}})");
    config.internalAdsActive = 1;
    config.adsOrderData = std::vector<float>{3, 3, 3, 3};
    openSetup();
    run(0.5);
    ASSERT_TRUE(tap("/SetupCanvas/RequestAdMob"));
    EXPECT_EQ(status(), "admob requested : ");
    EXPECT_TRUE(calls("AdMob", "interstitial").empty()) << "the button only writes the status line";
    ASSERT_TRUE(tap("/SetupCanvas/Interstitialchance"));
    EXPECT_EQ(status(), "show admob ad ");
    run(1.5);
    EXPECT_EQ(opened("InternalAdPopup").size(), 1u) << "a full chance: the house-ad-first chain";
    ads().internalAdPopup->setActive(false);
    ASSERT_TRUE(tap("/SetupCanvas/LumoAdsvideo"));
    run(2);
    ASSERT_TRUE(tap("/SetupCanvas/LumoAdsrewarded"));
    run(2);
    Names lumoShows;
    for (const auto& e : events("ad"))
        if (e.str("network") == "Lumo Ads" && e.str("call") == "show") lumoShows.push_back(e.str("format"));
    EXPECT_EQ(lumoShows, (Names{"interstitial", "rewarded"}));
    const size_t adLines = events("ad").size();
    for (const char* b : {"IronSourceids", "IronSourcevalidate", "IronSourceload", "IronSourceshow", "IronSourcerewarded"})
        ASSERT_TRUE(tap(std::string("/SetupCanvas/") + b)) << b;
    EXPECT_EQ(events("ad").size(), adLines) << "the IronSource buttons only log";
    ASSERT_TRUE(tap("/SetupCanvas/MenuPage/Rate"));
    EXPECT_TRUE(active("/AdScript/Canvas/RatePopup"));
}

} // namespace
