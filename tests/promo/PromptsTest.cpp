// The rate, share and privacy prompts and the exit page on the mediator's panels: stars and
// buttons, the store page and "ratedone", the share text on the clipboard, the privacy
// notice's answers and pages, the game clock under the exit page. The preferences live in a
// real store file, so a restart (the engine shut down, the store closed and opened again)
// shows what survives.
#include "PromoFixture.h"

#include "ads/AdScript.h"

#include <ls/Preferences.h>
#include <ls/Tween.h>
#include <ls/services/Clipboard.h>
#include <ls/services/ShareText.h>

#include <filesystem>
#include <memory>

using namespace ls;

namespace promotest {
namespace {

const std::string kRate = kPanels + "RatePopup", kShare = kPanels + "SharePopup", kPrivacy = kPanels + "PrivacyPopup",
                  kExit = kPanels + "ExitPopUp";
const std::string kOwnPage = "https://play.google.com/store/apps/details?id=com.example.longshot";

class PromptsTest : public PromoTest {
protected:
    void SetUp() override {
        storePath = std::filesystem::path(LS_TEST_BINARY_DIR) / "promo_prefs" /
                    (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".sqlite");
        std::filesystem::create_directories(storePath.parent_path());
        std::filesystem::remove(storePath);
        startProcess();
    }
    void TearDown() override {
        PromoTest::TearDown();
        store.reset();
    }
    // A new run of the game over the same store file.
    void restart() {
        TearDown();
        startProcess();
    }
    // The game, as a new start over the store file.
    void startProcess() {
        PromoTest::SetUp();
        store = openSqlitePreferences(storePath.string());
        ASSERT_TRUE(store);
        engine.setPreferences(store.get());
        setOnline(true);
        config.RateDescriptionText = "Enjoying it? Rate it.";
        config.ShareDescriptionText = "Tell a friend.";
    }
    std::vector<bool> litStars() {
        std::vector<bool> out;
        for (int i = 1; i <= 5; ++i) out.push_back(active(kRate + "/Window/Stars/Star" + std::to_string(i) + "/Lit"));
        return out;
    }
    std::filesystem::path storePath;
    std::unique_ptr<PreferenceStore> store;
};

using Stars = std::vector<bool>;

TEST_F(PromptsTest, RateStarsButtonsAndTheStorePageNeverOfferedAgainOnceRated) {
    startAccepted();
    open("Menu");
    ASSERT_TRUE(active("/Canvas/MainMenu/RateUs"));

    ads().ShowRatePopup();
    frame();
    ASSERT_TRUE(active(kRate));
    EXPECT_EQ(text(kRate + "/Window/Body"), "Enjoying it? Rate it. ");
    EXPECT_FALSE(active(kRate + "/Window/Rate"));
    EXPECT_FALSE(active(kRate + "/Window/Continue"));
    EXPECT_EQ(litStars(), Stars(5, false));
    // The box scales in over 1 s, the background fades in over 0.5 s, both on game time.
    EXPECT_LT(scaleX(kRate + "/Window"), 0.2f);
    EXPECT_LT(alpha(kRate + "/Bg"), 0.1f);
    engine.time().setTimeScale(0);
    run(1.0);
    EXPECT_LT(scaleX(kRate + "/Window"), 0.2f) << "game time stands still";
    engine.time().setTimeScale(1);
    run(0.5);
    EXPECT_FLOAT_EQ(alpha(kRate + "/Bg"), 1.0f);
    EXPECT_LT(scaleX(kRate + "/Window"), 1.2f);
    run(0.5);
    EXPECT_FLOAT_EQ(scaleX(kRate + "/Window"), 1.0f);

    ASSERT_TRUE(tap(kRate + "/Window/Stars/Star5"));
    EXPECT_EQ(litStars(), Stars(5, true));
    EXPECT_TRUE(active(kRate + "/Window/Rate"));
    EXPECT_FALSE(active(kRate + "/Window/Continue"));
    ASSERT_TRUE(tap(kRate + "/Window/Stars/Star3"));
    EXPECT_EQ(litStars(), Stars(5, true)) << "the higher choice stays lit";
    EXPECT_FALSE(active(kRate + "/Window/Rate"));
    EXPECT_TRUE(active(kRate + "/Window/Continue"));

    // Carry on: the closing tween, closed at 0.3 s, nothing recorded.
    ASSERT_TRUE(tap(kRate + "/Window/Continue"));
    run(0.2);
    EXPECT_TRUE(active(kRate));
    EXPECT_NEAR(scaleX(kRate + "/Window"), 0.0f, 1e-4f);
    run(0.1);
    EXPECT_FALSE(active(kRate));
    EXPECT_FLOAT_EQ(scaleX(kRate + "/Window"), 1.0f) << "back to normal size once closed";
    EXPECT_EQ(prefs().getInt("ratedone"), 0);
    EXPECT_TRUE(urls().empty());

    // Offered again: the stars start dark, the button of the last close is still there.
    ads().ShowRatePopup();
    frame();
    ASSERT_TRUE(active(kRate));
    EXPECT_EQ(litStars(), Stars(5, false));
    EXPECT_TRUE(active(kRate + "/Window/Continue"));
    run(1.0);
    ASSERT_TRUE(tap(kRate + "/Window/Stars/Star4"));
    EXPECT_EQ(litStars(), (Stars{true, true, true, true, false}));
    ASSERT_TRUE(tap(kRate + "/Window/Rate"));
    EXPECT_EQ(urls(), Names{kOwnPage});
    EXPECT_EQ(prefs().getInt("ratedone"), 1);
    run(0.3);
    EXPECT_FALSE(active(kRate));
    ads().ShowRatePopup();
    EXPECT_FALSE(active(kRate));

    // The menu's rate button: still there until its object becomes active again.
    EXPECT_TRUE(active("/Canvas/MainMenu/RateUs"));
    must("/Canvas/MainMenu/RateUs").setActive(false);
    must("/Canvas/MainMenu/RateUs").setActive(true);
    EXPECT_FALSE(active("/Canvas/MainMenu/RateUs"));

    // After a restart: the store kept the rating, no prompt, no rate button.
    restart();
    startGame();
    open("Menu");
    EXPECT_EQ(prefs().getInt("ratedone"), 1);
    EXPECT_FALSE(active("/Canvas/MainMenu/RateUs"));
    ads().ShowRatePopup();
    frame();
    EXPECT_FALSE(active(kRate));
}

TEST_F(PromptsTest, ShareTextSubjectAndHowEachButtonCloses) {
    startAccepted();
    ads().ShowSharePopup();
    frame();
    ASSERT_TRUE(active(kShare));
    EXPECT_EQ(text(kShare + "/Window/Body"), "Tell a friend. ");
    run(1.0);

    // Later: 0.2 s of linear tween to nothing, closed at 0.3 s; nothing shared.
    ASSERT_TRUE(tap(kShare + "/Window/Later"));
    run(0.1);
    EXPECT_NEAR(scaleX(kShare + "/Window"), 0.5f, 0.1f);
    run(0.1);
    EXPECT_NEAR(scaleX(kShare + "/Window"), 0.0f, 1e-4f);
    EXPECT_TRUE(active(kShare));
    run(0.1);
    EXPECT_FALSE(active(kShare));
    EXPECT_TRUE(events("share").empty());
    EXPECT_EQ(prefs().getInt("sharedone"), 0);

    // Share: closed in the same frame, no tween; the text on the clipboard with a toast.
    ads().ShowSharePopup();
    frame();
    run(1.0);
    ASSERT_TRUE(tap(kShare + "/Window/Share"));
    EXPECT_FALSE(active(kShare)) << "closed at once";
    const std::string expected = "Longshot  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : " + kOwnPage;
    EXPECT_EQ(services().clipboard().text(), expected);
    const auto shared = events("share");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].str("text"), expected);
    EXPECT_EQ(shared[0].str("subject"), kOwnPage);
    EXPECT_EQ(shared[0].num("sent"), 1);
    EXPECT_EQ(toasts(), Names{kSharedToast});
    EXPECT_EQ(prefs().getInt("sharedone"), 1);
    ads().ShowSharePopup();
    EXPECT_FALSE(active(kShare)) << "never offered again once shared";

    // A clipboard that refuses: a toast says so and "sharedone" is not recorded.
    class Refusing : public Clipboard {
    public:
        bool setText(const std::string&, std::string& error) override {
            error = "no display";
            return false;
        }
        std::string text() const override { return {}; }
    };
    prefs().setInt("sharedone", 0);
    services().clipboardImpl = std::make_unique<Refusing>();
    ads().Share();
    EXPECT_EQ(toasts().back(), kShareFailedToast);
    EXPECT_EQ(events("share").back().num("sent"), 0);
    EXPECT_EQ(prefs().getInt("sharedone"), 0);
}

TEST_F(PromptsTest, DecliningThePrivacyNoticeQuitsAndItComesBackAcceptingStoresFirstTime) {
    startGame();
    ASSERT_TRUE(active(kPrivacy));
    ASSERT_TRUE(tap(kPrivacy + "/Window/Decline"));
    EXPECT_TRUE(engine.quitRequested());
    ASSERT_EQ(events("app_quit").size(), 1u);
    EXPECT_EQ(events("app_quit")[0].str("reason"), "privacy notice declined");
    EXPECT_EQ(analyticsFull().back(), "start PrivacyPolicy Closed");
    EXPECT_FALSE(prefs().hasKey("firstTime"));

    restart();
    startGame();
    EXPECT_TRUE(active(kPrivacy)) << "shown again at the next start";
    ASSERT_TRUE(tap(kPrivacy + "/Window/Accept"));
    EXPECT_FALSE(active(kPrivacy));
    EXPECT_TRUE(events("app_quit").empty());
    EXPECT_EQ(prefs().getInt("firstTime"), 1);

    restart();
    startGame();
    EXPECT_FALSE(active(kPrivacy));
    EXPECT_EQ(prefs().getInt("firstTime"), 1);
}

TEST_F(PromptsTest, ThePrivacyNoticesPagesFollowTheAccount) {
    startGame();
    struct Row {
        int account;
        std::string privacy, terms; // "" when nothing opens
    };
    const Row rows[] = {
        {0, "https://corvanegames.example.com/p/privacypolicy.html", "https://corvanegames.example.com/p/termsofuse.html"},
        {1, "https://tessalygames.files.example.net/P/PrivacyPolicy.txt", "https://tessalygames.files.example.net/P/TermsOfUse.txt"},
        {2, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.account);
        ads().account_ = static_cast<AdScript::accountEnum>(row.account);
        clearTrace();
        ASSERT_TRUE(tap(kPrivacy + "/Window/PrivacyLink"));
        ASSERT_TRUE(tap(kPrivacy + "/Window/TermsLink"));
        Names expected;
        for (const std::string& u : {row.privacy, row.terms})
            if (!u.empty()) expected.push_back(u);
        EXPECT_EQ(urls(), expected);
        EXPECT_TRUE(active(kPrivacy)) << "the notice stays open";
    }
}

// Stands in for anything that runs on game time.
class Probe : public Component {};

TEST_F(PromptsTest, TheExitPageStopsGameTimeAndNoResumesItAtNormalSpeed) {
    config.MenuAdActive = 1;
    startAccepted();
    open("Menu");
    SceneObject* o = engine.createObject("Probe");
    Probe& probe = o->addComponent<Probe>();
    for (const float before : {1.0f, 0.0f, 0.25f}) {
        SCOPED_TRACE("time scale before " + std::to_string(before));
        engine.time().setTimeScale(before);
        o->setLocalPosition(Vec3(0));
        input.back();
        frame();
        ASSERT_TRUE(active(kExit));
        EXPECT_EQ(engine.time().timeScale(), 0.0f);

        bool called = false;
        probe.invoke([&] { called = true; }, 1.0);
        tween::moveAxis(o, AxisX, 10, 1.0f).ease(EaseType::linear);
        float realTimeValue = 0;
        tween::value(&probe, 0, 1, 1.0f, [&](float v) { realTimeValue = v; }).realTime();
        run(3);
        EXPECT_FALSE(called);
        EXPECT_EQ(o->localPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(realTimeValue, 1.0f) << "real-time tweens go on";

        ASSERT_TRUE(tap(kExit + "/Window/Stay"));
        EXPECT_FALSE(active(kExit));
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        run(0.5);
        EXPECT_NEAR(o->localPosition().x, 5.0f, 0.2f) << "normal speed";
        EXPECT_FALSE(called);
        run(0.55);
        EXPECT_TRUE(called);
        EXPECT_FLOAT_EQ(o->localPosition().x, 10.0f);
    }

    // Quit: through the engine's shutdown (the loop ends after this frame).
    input.back();
    frame();
    ASSERT_TRUE(tap(kExit + "/Window/Quit"));
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(events("app_quit").back().str("reason"), "exit page");
}

} // namespace
} // namespace promotest
