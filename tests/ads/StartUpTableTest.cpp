// The start-up in virtual time from a fresh data folder, through the real first scene with its
// configuration reader and the sample configuration served on loopback: when the menu scene
// opens, whether and when the menu ad shows and with which picture, and what the first run
// leaves in the preferences.
#include "AdsFixture.h"
#include "support/SampleConfiguration.h"

#include "support/loopback/LoopbackServer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ls;
using namespace adstest;

namespace {

namespace fs = std::filesystem;

class StartUpTableTest : public AdsTest {
protected:
    void TearDown() override {
        AdsTest::TearDown();
        CorvaneXMLReader::linkForThisRun.reset();
    }
    // The sample configuration on this server, with `menuAdActive`; its menu-ad picture is
    // served or missing (a picture that never arrives: the headless client does not let a frame
    // start before a transfer has ended, so a held answer would only stall the run).
    enum class Picture { Served, Missing };
    void serve(testsupport::LoopbackServer& server, int menuAdActive, Picture picture) {
        testsupport::serveSampleConfiguration(server, {.menuAdActive = menuAdActive, .menuAdPicture = picture == Picture::Served});
    }
    // A fresh start: a new data folder, the first scene, the reader fetching `url`.
    void freshStart(const std::string& url) {
        dataDir = fs::path(LS_TEST_BINARY_DIR) / "ads_startup" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine.setDataDir(dataDir.string());
        CorvaneXMLReader::linkForThisRun = url;
        open("Start");
    }
    double timeOf(const std::string& kind, const std::string& key = "", const std::string& value = "") const {
        for (const auto& e : events(kind))
            if (key.empty() || e.str(key) == value) return e.time;
        return -1;
    }
    // The client's kept-alive connections end before the server stops (else it waits for them).
    static void closeConnections() { services().httpImpl.reset(); }
    // Whether the first document request brought a document.
    bool documentRead() const {
        const auto documents = events("config_document");
        for (const auto& f : documents.at(0).fields)
            if (f.key == "ok") return std::get<bool>(f.value);
        return false;
    }
    fs::path dataDir;
};

TEST_F(StartUpTableTest, TheMenuOpensAsTheConfigurationSays) {
    struct Row {
        const char* name;
        bool online;
        int menuAdActive;
        Picture picture;
        double menuAfter;   // game seconds after the document request ended; -1: never
        double menuAdAfter; // -1: no menu ad
        bool dummyPicture;
        bool bannerInGame;
    };
    const std::vector<Row> rows = {
        {"offline", false, 1, Picture::Served, 5, -1, false, false},
        {"online, menu ad off", true, 0, Picture::Served, 5, -1, false, true},
        {"menu ad on, picture in time", true, 1, Picture::Served, 6, 7.2, false, true},
        {"menu ad on, picture never arrives", true, 1, Picture::Missing, 14, 15.2, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        testsupport::LoopbackServer server;
        serve(server, row.menuAdActive, row.picture);
        setOnline(row.online);
        freshStart(server.url("/AdsetupXML.xml"));
        run(20);
        const double documentAt = timeOf("config_document");
        ASSERT_GE(documentAt, 0);
        EXPECT_EQ(documentRead(), row.online);
        const double menuAt = timeOf("scene_load", "name", "Menu");
        EXPECT_NEAR(menuAt - documentAt, row.menuAfter, 0.05);
        const auto menuAd = opened("MenuAd");
        if (row.menuAdAfter < 0) {
            EXPECT_TRUE(menuAd.empty());
        } else {
            ASSERT_EQ(menuAd.size(), 1u);
            EXPECT_NEAR(menuAd[0] - documentAt, row.menuAdAfter, 0.05);
            EXPECT_NEAR(menuAd[0] - menuAt, 1.2, 0.05) << "1.2 s after the menu scene opened";
            const std::string sprite = ads().MenuAdImage->sprite;
            if (row.dummyPicture) EXPECT_EQ(sprite, "menu_ad_dummy");
            else EXPECT_TRUE(PictureStore::isPictureName(sprite)) << sprite;
        }
        // The menu page requested the banner (hidden) when the configuration turns it on; a
        // level start shows it. After an offline start it stays off for the run.
        ads().RunActions(myPage::inGame, 1);
        run(3);
        EXPECT_EQ(ads().bannerView != 0 && networks().admob().bannerShown(ads().bannerView), row.bannerInGame);
        closeConnections();
    }
}

TEST_F(StartUpTableTest, AFirstRunShowsThePrivacyNoticeOverTheLoadingPageAndWritesTheGiftDefaults) {
    testsupport::LoopbackServer server;
    serve(server, 1, Picture::Served);
    prefs().setString("isShare", "true"); // a gift task done in an earlier version
    freshStart(server.url("/AdsetupXML.xml"));
    EXPECT_TRUE(active("/AdScript/Canvas/LoadingPage"));
    EXPECT_TRUE(active("/AdScript/Canvas/PrivacyPopup"));
    EXPECT_EQ(prefs().getString("isFbLike"), "false");
    EXPECT_EQ(prefs().getString("isShare"), "true");
    EXPECT_EQ(prefs().getString("isSubscribe"), "false");
    run(10);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_TRUE(active("/AdScript/Canvas/PrivacyPopup")) << "the notice stays until it is accepted";
    ASSERT_TRUE(tap("/AdScript/Canvas/PrivacyPopup/Window/Accept"));
    EXPECT_EQ(prefs().getInt("firstTime"), 1);
    EXPECT_EQ(ads().AdtoAdDelay, 30) << "the document's adDelay";
    closeConnections();
}

} // namespace
