// Reminders around the app's trips to the background: what is pending after each pause and
// resume, the five reminders' delays, texts and icons, and the test notification.
#include "shell/Notify.h"

#include "support/RunCapture.h"

#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/SceneObject.h>
#include <ls/services/HeadlessNotifications.h>
#include <ls/services/PackedDate.h>
#include <ls/services/Services.h>
#include <ls/services/VirtualWallClock.h>

#include "GameModule.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ls {
namespace {

constexpr double kHour = 3600;

class NotifyTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerEngineComponents();
        registerGameComponents();
        resetServicesHeadless();
        auto clock = std::make_unique<VirtualWallClock>(VirtualWallClock::kDefaultStartUtcTicks, TimeZone::utc(),
                                                        [this] { return seconds; });
        wall = clock.get();
        services().wallClockImpl = std::move(clock);
        engine.addScene("Empty", [](Engine&) {});
        engine.loadSceneNow("Empty");
        capture.begin(engine);
        notify = &engine.createObject("AppShell")->addComponent<Notify>();
        engine.frame(1.0 / 60); // start
    }
    void TearDown() override {
        capture.end();
        resetServicesHeadless();
    }
    Notifications& list() { return services().notifications(); }
    // Time away from the game: the wall clock moves on and due reminders are delivered.
    void away(double s) {
        seconds += s;
        list().deliverDue();
    }
    std::vector<TraceEvent> shown() const { return trace().ofKind("notification_show"); }
    int64_t now() const { return wall->nowUtcTicks(); }

    Engine engine;
    testsupport::RunCapture capture;
    double seconds = 0;
    VirtualWallClock* wall = nullptr;
    Notify* notify = nullptr;
};

TEST_F(NotifyTest, GoingToTheBackgroundSchedulesTheFiveReminders) {
    EXPECT_EQ(notify->title, "Longshot");
    seconds = 100;
    engine.setApplicationPaused(true);
    struct Expected {
        double hours;
        const char* text;
        const char* icon;
    };
    const Expected expected[] = {
        {3, "Tap to play your favourite game", "heart"},    {12, "Tap to play", "bell"},
        {24, "Your rewards are waiting for you.", "clock"}, {48, "Tap to play your favourite game", "star"},
        {72, "Your rewards are waiting for you.", "clock"},
    };
    const auto& pending = list().pending();
    ASSERT_EQ(pending.size(), std::size(expected));
    std::set<int> ids;
    for (size_t i = 0; i < pending.size(); ++i) {
        SCOPED_TRACE(i);
        const Notification& n = pending[i].notification;
        EXPECT_EQ(pending[i].dueUtcTicks - now(), static_cast<int64_t>(expected[i].hours * kHour) * kTicksPerSecond);
        EXPECT_EQ(n.text, expected[i].text);
        EXPECT_EQ(n.ticker, expected[i].text);
        EXPECT_EQ(n.smallIcon, expected[i].icon);
        EXPECT_EQ(n.title, "Longshot");
        EXPECT_EQ(n.largeIcon, "app_icon");
        EXPECT_TRUE(n.sound && n.vibrate && n.light);
        EXPECT_FLOAT_EQ(n.smallIconColour.r, 0);
        EXPECT_FLOAT_EQ(n.smallIconColour.g, 0.6f);
        EXPECT_FLOAT_EQ(n.smallIconColour.b, 1);
        EXPECT_FLOAT_EQ(n.smallIconColour.a, 1);
        EXPECT_GE(n.id, 0);
        EXPECT_LE(n.id, 2147483646);
        ids.insert(n.id);
    }
    EXPECT_GT(ids.size(), 1u) << "ids are drawn at random";
}

TEST_F(NotifyTest, BackgroundForegroundBackgroundLeavesFiveCountedFromTheLastDeparture) {
    engine.setApplicationPaused(true);
    away(kHour);
    engine.setApplicationPaused(false);
    EXPECT_TRUE(list().pending().empty()) << "nothing is pending while the app is in front";
    seconds += 10;
    engine.setApplicationPaused(true);
    ASSERT_EQ(list().pending().size(), 5u);
    EXPECT_EQ(list().pending().front().dueUtcTicks - now(), static_cast<int64_t>(3 * kHour) * kTicksPerSecond);
    EXPECT_TRUE(shown().empty());
}

TEST_F(NotifyTest, ComingBackWithinThreeHoursCancelsTheThreeHourReminder) {
    engine.setApplicationPaused(true);
    away(3 * kHour - 1);
    EXPECT_TRUE(shown().empty());
    engine.setApplicationPaused(false);
    away(100 * kHour);
    EXPECT_TRUE(shown().empty()) << "no reminder fires once the app is back";

    // Staying away past three hours shows the first one, and only it.
    engine.setApplicationPaused(true);
    away(3 * kHour);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].str("text"), "Tap to play your favourite game");
    EXPECT_EQ(list().pending().size(), 4u);
}

TEST_F(NotifyTest, ScheduleCustomSendsOneTestNotificationFiveMinutesAhead) {
    struct Case {
        std::vector<std::string> content;
        const char* text;
    };
    const Case cases[] = {{{"Come back for a gift", "unused"}, "Come back for a gift"}, {{}, "Tap to play your favourite game"}};
    for (const Case& c : cases) {
        list().cancelAll();
        notify->content = c.content;
        notify->ScheduleCustom();
        ASSERT_EQ(list().pending().size(), 1u);
        const PendingNotification& p = list().pending()[0];
        EXPECT_EQ(p.dueUtcTicks - now(), 300 * kTicksPerSecond);
        EXPECT_EQ(p.notification.text, c.text);
        EXPECT_EQ(p.notification.ticker, "Ticker");
        EXPECT_EQ(p.notification.smallIcon, "heart");
        EXPECT_FLOAT_EQ(p.notification.smallIconColour.g, 0.5f);
        EXPECT_FLOAT_EQ(p.notification.smallIconColour.b, 0);
        EXPECT_EQ(p.notification.largeIcon, "app_icon");
        EXPECT_TRUE(p.notification.sound && p.notification.vibrate && p.notification.light);
    }
}

TEST_F(NotifyTest, TheLaunchCountsAsComingBack) {
    // Reminders left over from a run that never came back (a crash) go when Notify starts.
    Notification left;
    left.text = "left over";
    list().schedule(left, kHour);
    engine.createObject("Second")->addComponent<Notify>();
    engine.frame(1.0 / 60);
    EXPECT_TRUE(list().pending().empty());
}

} // namespace
} // namespace ls
