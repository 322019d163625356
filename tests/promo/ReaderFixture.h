#pragma once
// The configuration reader in a headless engine against a real server on 127.0.0.1, with a
// small stand-in for the ad mediator (not yet in the game) that records what the reader asks of
// it and carries the four panel images the reader fills.
#include "GameModule.h"
#include "play/AdMediator.h"
#include "promo/CorvaneXMLReader.h"

#include "support/TestPictures.h"
#include "support/TextFiles.h"
#include "support/loopback/LoopbackServer.h"

#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/Pictures.h>
#include <ls/Trace.h>
#include <ls/TypeRegistry.h>
#include <ls/UI.h>
#include <ls/services/HeadlessReachability.h>
#include <ls/services/Services.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace promotest {

// Every element and attribute, each value different from the others.
inline const char* kFullDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<CorvaneGames>
  <MenuAd MenuAdImageurl="{B}/menu.png" MenuAdImgLink="https://example.com/menu-ad"/>
  <ExitAd ExitAdImgUrl="{B}/exit.png" ExitAdImgLink="https://example.com/exit-ad"/>
  <AdId_Details MenuAdActive="1" AdsActive="7" BannerAdsActive="1" adDelay="45" LC_Delay="1.5" LF_Delay="2.25"
                MoreGameIconsActive="1" internalAdsActive="1" InternalAdsShowFromXML="3"/>
  <OneSignalId onesigID="0f1e2d3c-4b5a"/>
  <RateUs RateLevelNum="3_8_15" RateDescription="Enjoying the game? Rate it."/>
  <AdsOrder AdsOrderValue="0_1_2_3"/>
  <RewardedAdsOrder RewardedAdsOrderValue="2_0_1"/>
  <InternalAdsOrder InternalAdsOrderValue="1_0_1_2"/>
  <ShareUs ShareLevelNum="5_8_20" ShareDescription="Share it with your friends."/>
  <ShowAdFrom showAdFromIndex="4"/>
  <MoreGames MoreGamesImageUrl1="{B}/more1.png" MoreGamesImageUrl2="{B}/more2.png"
             MoreGamesImageLink1="https://example.com/game-1" MoreGamesImageLink2="https://example.com/game-2"/>
  <MoreGamesIcon_1 MoreGamesIcon_1_Url="{B}/icon1.png" MoreGamesIcon_1_Link="https://example.com/icon-1"/>
  <MoreGamesIcon_2 MoreGamesIcon_2_Url="{B}/icon2.png" MoreGamesIcon_2_Link="https://example.com/icon-2"/>
</CorvaneGames>
)";

// The pictures the full document names, each of its own size so a mix-up shows.
struct Served {
    const char* path;
    int w, h;
};
inline const Served kPictures[] = {{"/menu.png", 8, 4},  {"/exit.png", 6, 3},  {"/more1.png", 5, 5},
                                   {"/more2.png", 4, 2}, {"/icon1.png", 3, 3}, {"/icon2.png", 2, 1}};

using testsupport::replaced;

// The full document (picture addresses on the server) and its pictures, served.
inline std::string serveFullDocument(testsupport::LoopbackServer& server, const std::string& path = "/AdsetupXML.xml") {
    const std::string document = replaced(kFullDocument, "{B}", server.url(""));
    server.serve(path, document, "text/xml");
    for (const Served& p : kPictures) server.serve(p.path, testsupport::solidPng(p.w, p.h), "image/png");
    return document;
}

class TestMediator : public ls::Component, public ls::AdMediator {
public:
    struct Call {
        std::string name;
        double at = 0; // game seconds
    };
    std::vector<Call> calls;
    int AdtoAdDelay = -1;
    std::array<ls::Ref<ls::Image>, 4> holders;
    std::string menuScene; // OpenMenuScene loads it when set

    void awake() override { ls::ads::registerMediator(*this, *this); }
    void onDestroy() override { ls::ads::unregisterMediator(*this); }

    void RunActions(ls::myPage, int) override {}
    void ShowRewardedVideo() override {}
    void HideBannerAd() override {}
    int account() const override { return 0; }
    bool InternetRechability() const override { return ls::services().reachability().reachable(); }
    void OpenMenuScene() override {
        record("OpenMenuScene");
        if (!menuScene.empty()) engine().loadScene(menuScene);
    }
    void CheckMenuAd() override { record("CheckMenuAd"); }
    void ShowRatePopup() override { record("ShowRatePopup"); }
    void ShowSharePopup() override { record("ShowSharePopup"); }
    void setAdtoAdDelay(int seconds) override { AdtoAdDelay = seconds; }
    ls::Image* pictureHolder(ls::AdPictureHolder h) override { return holders[static_cast<size_t>(h)].get(); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.name);
        return out;
    }

private:
    void record(const std::string& name) { calls.push_back({name, engine().time().time}); }
};

class ReaderTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override {
        ls::registerEngineComponents();
        ls::registerGameComponents();
        ls::registry()
            .add<TestMediator>("TestMediator")
            .op("CheckMenuAd", &TestMediator::CheckMenuAd)
            .op("ShowRatePopup", &TestMediator::ShowRatePopup)
            .op("ShowSharePopup", &TestMediator::ShowSharePopup);
        ls::resetGameStatics();
        dataDir = std::filesystem::path(LS_TEST_BINARY_DIR) / "promo_data" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        ls::resetServicesHeadless();
        engine.setDataDir(dataDir.string());
        ls::deliverServicesAtFrameStart(engine);
        ls::trace().setRecording(true);
        ls::trace().clearRecorded();
        ls::trace().stampWith(engine);
        previousSink = ls::setLogSink([this](ls::LogLevel level, const std::string& line) {
            if (level != ls::LogLevel::Info) problems.push_back(line);
        });
        ls::setLogStderrLevel(ls::LogLevel::Error);
    }
    void TearDown() override {
        engine.shutdown();
        ls::setLogSink(previousSink);
        ls::setLogStderrLevel(ls::LogLevel::Info);
        ls::trace().setClock(nullptr);
        ls::trace().clearRecorded();
        ls::trace().setRecording(false);
        ls::resetGameStatics();
        ls::resetServicesHeadless();
    }

    // The reader (with the mediator stand-in unless told otherwise) on one kept object, created
    // as a scene is: fields first, then awake.
    ls::CorvaneXMLReader& start(const std::string& url, bool withMediator = true) {
        engine.beginBatch();
        ls::SceneObject* o = engine.createObject("Config");
        o->addComponent<ls::KeepAcrossScenes>();
        if (withMediator) {
            mediator = &o->addComponent<TestMediator>();
            for (size_t i = 0; i < mediator->holders.size(); ++i) {
                ls::SceneObject* h = engine.createObject("Holder" + std::to_string(i), o);
                mediator->holders[i] = &h->addComponent<ls::Image>();
            }
        }
        reader = &o->addComponent<ls::CorvaneXMLReader>();
        reader->XMLLink = url;
        engine.endBatch();
        return *reader;
    }
    void frame() { engine.frame(kStep); }
    void run(double seconds) {
        const double until = engine.time().realTime + seconds - 1e-9;
        while (engine.time().realTime < until) frame();
    }
    void setOnline(bool online) { ls::services().reachabilityImpl = std::make_unique<ls::HeadlessReachability>(online); }

    // The menu-scene check ran once, 5 s after the frame that ended the download, and made the
    // given call on the mediator: CheckMenuAd 1 s later, or OpenMenuScene at once.
    void expectMenuCheckFiveSecondsAfterTheDownload(const std::string& call) {
        const double downloaded = firstAt("config_document");
        const double checked = firstAt("config_menu_check");
        ASSERT_GE(downloaded, 0);
        EXPECT_GE(checked - downloaded, 5.0 - 1e-6);
        EXPECT_LT(checked - downloaded, 5.0 + kStep + 1e-6);
        EXPECT_EQ(ls::trace().ofKind("config_menu_check").size(), 1u);
        ASSERT_FALSE(mediator->calls.empty());
        EXPECT_EQ(mediator->calls.front().name, call);
        EXPECT_NEAR(mediator->calls.front().at, checked + (call == "CheckMenuAd" ? 1.0 : 0.0), kStep + 1e-6);
    }
    // Ends one row of a table: the engine, the services' connections, the logs and the copy.
    void endRow() {
        engine.shutdown();
        ls::resetServicesHeadless();
        problems.clear();
        ls::trace().clearRecorded();
        std::filesystem::remove(dataDir / "AdsetupXML.xml");
        ls::resetGameStatics();
    }

    // Game time of the first trace event of a kind, or -1.
    double firstAt(const std::string& kind) const {
        const auto e = ls::trace().ofKind(kind);
        return e.empty() ? -1 : e.front().time;
    }
    // Whether a warning or error line holds the text.
    bool logged(const std::string& text) const {
        for (const auto& l : problems)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string problemText() const {
        std::string s;
        for (const auto& l : problems) s += "  " + l + "\n";
        return s;
    }
    // The size of the picture an image shows, or {0, 0}.
    std::pair<int, int> shown(const ls::Image* image) {
        if (!image || image->sprite.empty()) return {0, 0};
        auto px = engine.pictures().find(image->sprite);
        return px ? std::pair{px->width, px->height} : std::pair{-1, -1};
    }
    std::pair<int, int> shown(const ls::Picture& p) {
        auto px = p ? engine.pictures().find(p.sprite) : nullptr;
        return px ? std::pair{px->width, px->height} : std::pair{0, 0};
    }
    ls::Image* holder(ls::AdPictureHolder h) { return mediator->holders[static_cast<size_t>(h)].get(); }

    ls::Engine engine;
    std::filesystem::path dataDir;
    ls::CorvaneXMLReader* reader = nullptr;
    TestMediator* mediator = nullptr;
    std::vector<std::string> problems; // warning and error lines
    ls::LogSink previousSink;
};

} // namespace promotest
