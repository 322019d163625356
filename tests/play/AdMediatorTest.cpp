// The game's way to the ad mediator: calls skipped (and noted once) while none is registered,
// forwarded to the registered one, dropped again once its component is gone; the level
// controller's page reports go through it.
#include "PlayFixture.h"

#include <ls/SceneObject.h>
#include <ls/TypeRegistry.h>

#include <string>
#include <vector>

using namespace ls;
using namespace playtest;

namespace {

class AdMediatorTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        previousSink = setLogSink([this](LogLevel, const std::string& m) { lines.push_back(m); });
        registry().add<RecordingMediator>("RecordingMediator").op("CheckMenuAd", &RecordingMediator::CheckMenuAd);
    }
    void TearDown() override {
        setLogSink(previousSink);
        PlayTest::TearDown();
    }
    int notes() const {
        int n = 0;
        for (const std::string& l : lines) n += l.find("no ad mediator") != std::string::npos;
        return n;
    }
    RecordingMediator& addMediator() {
        SceneObject* o = engine.createObject("Mediator");
        return o->addComponent<RecordingMediator>();
    }

    LogSink previousSink;
    std::vector<std::string> lines;
};

TEST_F(AdMediatorTest, WithoutAMediatorCallsAreSkippedAndNotedOnceToastsStillShow) {
    ads::RunActions(myPage::menu, 1);
    ads::ShowRewardedVideo();
    ads::HideBannerAd();
    ads::OpenMenuScene();
    ads::invokeLater("CheckMenuAd", 1);
    EXPECT_FALSE(ads::account().has_value());
    EXPECT_FALSE(ads::InternetRechability());
    EXPECT_FALSE(ads::mediatorExists());
    EXPECT_EQ(notes(), 1);

    ads::ShowToast("Bow Unlocked.");
    const auto toasts = events("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].str("text"), "Bow Unlocked.");

    resetGameStatics(); // a new run notes the missing mediator again
    ads::HideBannerAd();
    EXPECT_EQ(notes(), 2);
}

TEST_F(AdMediatorTest, ARegisteredMediatorGetsEveryCallUntilItsComponentIsGone) {
    RecordingMediator& m = addMediator();
    ASSERT_TRUE(ads::mediatorExists());
    ads::RunActions(myPage::levelFail, 7);
    ads::ShowRewardedVideo();
    ads::HideBannerAd();
    ads::OpenMenuScene();
    EXPECT_EQ(ads::account(), 1);
    EXPECT_TRUE(ads::InternetRechability());
    ads::invokeLater("CheckMenuAd", 1);
    EXPECT_EQ(m.calls, (std::vector<std::string>{"RunActions 5 7", "ShowRewardedVideo", "HideBannerAd", "OpenMenuScene"}));
    run(0.9);
    EXPECT_EQ(m.calls.size(), 4u);
    run(0.2);
    EXPECT_EQ(m.calls.back(), "CheckMenuAd");
    EXPECT_EQ(notes(), 0);

    engine.destroy(&m.object());
    frame();
    EXPECT_FALSE(ads::mediatorExists());
    ads::RunActions(myPage::menu, 1);
    EXPECT_EQ(notes(), 1);
}

TEST_F(AdMediatorTest, ARegistrationReadsAsNoneOnceItsOwnerIsDestroyedWithoutUnregistering) {
    struct Silent : Component {};
    RecordingMediator& m = addMediator();
    SceneObject* o = engine.createObject("Owner");
    ads::registerMediator(o->addComponent<Silent>(), m); // carried by another component
    ads::HideBannerAd();
    EXPECT_EQ(m.calls, std::vector<std::string>{"HideBannerAd"});
    engine.destroy(o);
    frame();
    EXPECT_EQ(ads::mediator(), nullptr) << "the owner is gone, whatever the mediator object does";
}

TEST_F(AdMediatorTest, TheLevelControllerReportsTheInGamePageWithTheNextLevel) {
    RecordingMediator& m = addMediator();
    prefs().setInt("currentLevel", 2);
    build(controllerScene({TestLevel{}, TestLevel{}, TestLevel{}}, "\"currentLevelNumber\": 3"));
    frame();
    ASSERT_FALSE(m.calls.empty());
    EXPECT_EQ(m.calls.front(), "RunActions " + std::to_string(static_cast<int>(myPage::inGame)) + " 3");
}

TEST_F(AdMediatorTest, ALastShotWithSeveralHitsReportsTheCompletedLevelOnce) {
    RecordingMediator& m = addMediator();
    prefs().setInt("currentLevel", 1);
    TestLevel l;
    l.bullets = 1;
    l.third = 30;
    build(controllerScene({l}, "\"currentLevelNumber\": 1"));
    frame();
    m.calls.clear();
    controller().TestHit(20); // one shot striking three targets
    controller().TestHit(10);
    controller().TestHit(5);
    run(3);
    EXPECT_EQ(m.calls, std::vector<std::string>{"RunActions " + std::to_string(static_cast<int>(myPage::levelComplete)) + " 1"})
        << "one report, with the level as it stood before the page raised it";
}

} // namespace
