// Pictures land in their targets in whatever order they arrive, also after the menu scene has
// opened; and the rate/share check.
#include "ReaderFixture.h"

#include <ls/services/StrictNumbers.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace promotest {
namespace {

using ls::AdPictureHolder;
using testsupport::LoopbackServer;

TEST_F(ReaderTest, PicturesArriveInAnyOrderAlsoAfterTheMenuSceneOpened) {
    // The desktop's delivery: whatever is ready at a frame start, nothing waited for.
    ls::services().http().setWaitBeforeDelivery(false);
    ls::services().pictures().setWaitBeforeDelivery(false);
    engine.addScene("Start", [](ls::Engine&) {});
    engine.addScene("Menu", [](ls::Engine& e) { e.createObject("MenuRoot"); });
    engine.loadSceneNow("Start");

    LoopbackServer server;
    const std::string document = replaced(replaced(kFullDocument, "{B}", server.url("")), "MenuAdActive=\"1\"", "MenuAdActive=\"0\"");
    server.serve("/AdsetupXML.xml", document, "text/xml");
    for (const Served& p : kPictures) server.hold(p.path, testsupport::solidPng(p.w, p.h), "image/png");

    ls::CorvaneXMLReader& r = start(server.url("/AdsetupXML.xml"));
    mediator->menuScene = "Menu";
    auto pumpUntil = [&](const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < until) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    ASSERT_TRUE(pumpUntil([&] { return engine.activeScene()->name() == "Menu"; }));
    expectMenuCheckFiveSecondsAfterTheDownload("OpenMenuScene");
    EXPECT_EQ(r.MenuAdActive, 0);

    // Each target, with the size of its picture.
    struct Target {
        const char* path;
        std::function<std::pair<int, int>()> shownNow;
        std::pair<int, int> size;
    };
    const std::vector<Target> releaseOrder = {
        {"/icon2.png", [&] { return shown(r.moreGamescon2Sprite); }, {2, 1}},
        {"/more1.png", [&] { return shown(holder(AdPictureHolder::MoreGamesImg1)); }, {5, 5}},
        {"/menu.png", [&] { return shown(holder(AdPictureHolder::MenuAdImage)); }, {8, 4}},
        {"/icon1.png", [&] { return shown(r.moreGamesIcon1Sprite); }, {3, 3}},
        {"/exit.png", [&] { return shown(holder(AdPictureHolder::ExitAdImage)); }, {6, 3}},
        {"/more2.png", [&] { return shown(holder(AdPictureHolder::MoreGamesImg2)); }, {4, 2}},
    };
    for (size_t i = 0; i < releaseOrder.size(); ++i) {
        SCOPED_TRACE(releaseOrder[i].path);
        for (size_t j = i; j < releaseOrder.size(); ++j) EXPECT_EQ(releaseOrder[j].shownNow(), std::pair(0, 0));
        server.release(releaseOrder[i].path);
        EXPECT_TRUE(pumpUntil([&] { return releaseOrder[i].shownNow() == releaseOrder[i].size; }));
        EXPECT_EQ(engine.activeScene()->name(), "Menu");
    }
    EXPECT_TRUE(problems.empty()) << problemText();
    ls::resetServicesHeadless(); // drops the client's connections before the server stops
}

TEST_F(ReaderTest, RateAndSharePopupsAreScheduledForTheirLevelsWhileOnline) {
    const struct Case {
        const char* name;
        const char* rateLevels;
        const char* shareLevels;
        int level;
        bool online;
        std::vector<std::string> calls; // all 1 s after the check
    } cases[] = {
        {"a rate level", "3_8_15", "5_20", 8, true, {"ShowRatePopup"}},
        {"no level of either", "3_8_15", "5_20", 9, true, {}},
        {"offline", "3_8_15", "8", 8, false, {}},
        {"both at once", "3_8_15", "8_20", 8, true, {"ShowRatePopup", "ShowSharePopup"}},
        {"a share level only", "3_8_15", "5_20", 20, true, {"ShowSharePopup"}},
        {"8.0 is level 8", "8.0", "", 8, true, {"ShowRatePopup"}},
        {"8.5 is no level", "8.5", "", 8, true, {}},
        {"only the first three entries count", "1_2_3_4", "", 4, true, {}},
        {"a list that did not convert matches nothing", "3,8,15", "", 8, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setOnline(k.online);
        ls::CorvaneXMLReader& r = start("");
        r.RateData = ls::parseUnderscoreDecimals(k.rateLevels);
        r.ShareData = ls::parseUnderscoreDecimals(k.shareLevels);
        run(0.5);
        mediator->calls.clear();
        const double at = engine.time().time;
        r.CheckRateSharePopUp(k.level);
        run(0.9);
        EXPECT_TRUE(mediator->calls.empty());
        run(0.2);
        EXPECT_EQ(mediator->names(), k.calls);
        for (const auto& c : mediator->calls) EXPECT_NEAR(c.at, at + 1, kStep + 1e-6);
        endRow();
    }
}

std::string slurpFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ReaderTest, TheSampleConfigurationSwitchesEveryPromotionOn) {
    // content/remote as scripts/serve-config.sh serves it, on this server's port.
    const std::filesystem::path folder = std::filesystem::path(LS_SOURCE_DIR) / "content" / "remote";
    LoopbackServer server;
    int pictures = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".png") {
            server.serve("/" + name, slurpFile(e.path()), "image/png");
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 6);
    const std::string document = replaced(slurpFile(folder / "AdsetupXML.xml"), "http://127.0.0.1:8765", server.url(""));
    server.serve("/AdsetupXML.xml", document, "text/xml");

    ls::CorvaneXMLReader& r = start(server.url("/AdsetupXML.xml"));
    run(7);
    EXPECT_TRUE(problems.empty()) << problemText();
    expectMenuCheckFiveSecondsAfterTheDownload("CheckMenuAd");
    EXPECT_EQ(r.MenuAdActive, 1);
    EXPECT_NE(r.bannerAdsActive, 0);
    EXPECT_EQ(r.moreGamesIconsActive, 1);
    EXPECT_EQ(r.internalAdsActive, 1);
    EXPECT_NE(r.InternalAdsShowFromXML, 0);
    EXPECT_GT(r.LC_delay, 0);
    EXPECT_GT(r.LF_Delay, 0);
    EXPECT_GT(mediator->AdtoAdDelay, 0);
    ASSERT_TRUE(r.adsOrderData && r.rewardedAdsOrderData && r.internalAdsOrderData && r.RateData && r.ShareData);
    EXPECT_EQ(r.adsOrderData->size(), 4u);
    EXPECT_FALSE(r.RateDescriptionText.empty());
    EXPECT_FALSE(r.ShareDescriptionText.empty());
    EXPECT_TRUE(ls::parseStrictInt(r.showAdFromIndex));
    for (const auto& h : mediator->holders) EXPECT_GT(shown(h.get()).first, 0);
    EXPECT_GT(shown(r.moreGamesIcon1Sprite).first, 0);
    EXPECT_GT(shown(r.moreGamescon2Sprite).first, 0);
    for (const std::string* link : {&r.MenuAdImageLink, &r.ExitAdImageLink, &r.MoreGamesImgLink1, &r.MoreGamesImgLink2,
                                    &r.moreGamesIconLink_1, &r.moreGamesIconLink_2})
        EXPECT_EQ(link->rfind("https://", 0), 0u) << *link;
    endRow();
}

} // namespace
} // namespace promotest
