// The pending reminder list: kept in its SQLite file across restarts, passed reminders dropped
// when it is opened, due ones shown soonest first, and a file it cannot use left alone.
#include "ServicesFixture.h"
#include "support/TextFiles.h"

#include <ls/services/HeadlessNotifications.h>
#include <ls/services/PackedDate.h>
#include <ls/services/VirtualWallClock.h>

#include <sqlite3.h>

#include <fstream>

namespace ls {
namespace {

constexpr double kHour = 3600;

class NotificationsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        services().wallClockImpl = std::make_unique<VirtualWallClock>(VirtualWallClock::kDefaultStartUtcTicks, TimeZone::utc(),
                                                                      [this] { return seconds; });
        infos.clear();
        previous = setLogSink(
            [this](LogLevel level, const std::string& line) { (level == LogLevel::Info ? infos : problems).push_back(line); });
        std::filesystem::create_directories(dataDir);
        store = (dataDir / "notifications.sqlite").string();
    }
    void TearDown() override {
        setLogSink(std::move(previous));
        ServicesTest::TearDown();
    }
    static Notification note(const std::string& text, int id) {
        Notification n;
        n.id = id;
        n.title = "Longshot";
        n.text = text;
        n.ticker = text + "!";
        n.smallIcon = "bell";
        n.smallIconColour = {0, 0.6f, 1, 0.5f};
        n.largeIcon = "app_icon";
        n.sound = true;
        n.light = true;
        return n;
    }
    static std::vector<std::string> texts(const Notifications& list) {
        std::vector<std::string> out;
        for (const auto& p : list.pending()) out.push_back(p.notification.text);
        return out;
    }

    double seconds = 0;
    std::string store;
    std::vector<std::string> infos;
    LogSink previous;
};

using Texts = std::vector<std::string>;

using testsupport::slurp;

TEST_F(NotificationsTest, PendingListSurvivesARestartAndDropsWhatPassedMeanwhile) {
    {
        HeadlessNotifications list(store);
        list.schedule(note("five hours", 5), 5 * kHour);
        list.schedule(note("one hour", 1), kHour);
        list.schedule(note("two hours", 2), 2 * kHour);
        list.schedule(note("one hour again", 11), kHour);
    }
    HeadlessNotifications reopened(store);
    EXPECT_EQ(texts(reopened), (Texts{"one hour", "one hour again", "two hours", "five hours"}));
    const PendingNotification& first = reopened.pending()[0];
    EXPECT_EQ(first.dueUtcTicks, VirtualWallClock::kDefaultStartUtcTicks + 3600 * kTicksPerSecond);
    const Notification& n = first.notification;
    EXPECT_EQ(n.id, 1);
    EXPECT_EQ(n.title, "Longshot");
    EXPECT_EQ(n.ticker, "one hour!");
    EXPECT_EQ(n.smallIcon, "bell");
    EXPECT_FLOAT_EQ(n.smallIconColour.g, 0.6f);
    EXPECT_FLOAT_EQ(n.smallIconColour.a, 0.5f);
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_TRUE(n.sound && n.light && !n.vibrate);

    // The game is not running for three hours: the three reminders due by then are dropped.
    seconds = 3 * kHour;
    infos.clear();
    HeadlessNotifications later(store);
    EXPECT_EQ(texts(later), Texts{"five hours"});
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_NE(infos[0].find("dropped \"one hour\" (due 2026-01-01 01:00:00 UTC"), std::string::npos) << infos[0];
    EXPECT_NE(infos[3].find("1 reminder(s) still pending"), std::string::npos) << infos[3];
    const auto restored = trace().ofKind("notification_restore");
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_EQ(restored[2].num("pending"), 1);
    EXPECT_EQ(restored[2].num("dropped"), 3);
    EXPECT_TRUE(problems.empty());
}

TEST_F(NotificationsTest, DueRemindersAreShownSoonestFirstAndLeaveTheList) {
    HeadlessNotifications list(store);
    list.schedule(note("later", 2), 2 * kHour);
    list.schedule(note("soon", 1), kHour);
    list.schedule(note("now", 0), -5); // a delay below zero means now
    list.deliverDue();
    seconds = kHour - 0.001;
    list.deliverDue();
    EXPECT_EQ(texts(list), (Texts{"soon", "later"}));
    seconds = 2 * kHour;
    list.deliverDue();
    EXPECT_TRUE(list.pending().empty());
    const auto shown = trace().ofKind("notification_show");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].str("text"), "now");
    EXPECT_EQ(shown[1].str("text"), "soon");
    EXPECT_EQ(shown[2].str("text"), "later");
    EXPECT_EQ(shown[2].str("via"), "log");
    EXPECT_TRUE(HeadlessNotifications(store).pending().empty()) << "shown reminders are gone from the file too";

    list.schedule(note("cancelled", 3), kHour);
    list.cancelAll();
    EXPECT_TRUE(HeadlessNotifications(store).pending().empty());
}

TEST_F(NotificationsTest, AFileItCannotUseIsLeftAloneAndTheListWorksInMemory) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"not a database", [](const std::string& p) { std::ofstream(p) << "these are not the reminders you are looking for"; }},
        {"a table of another layout",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE pending_notifications(what TEXT); INSERT INTO pending_notifications VALUES('x')", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(store);
        c.make(store);
        const std::string before = slurp(store);
        problems.clear();
        HeadlessNotifications list(store);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("cannot use " + store), std::string::npos) << problems[0];
        list.schedule(note("in memory", 1), 0);
        EXPECT_EQ(texts(list), Texts{"in memory"});
        list.deliverDue();
        EXPECT_EQ(trace().ofKind("notification_show").back().str("text"), "in memory");
        EXPECT_EQ(slurp(store), before) << "the file is left exactly as found";
        EXPECT_FALSE(std::filesystem::exists(store + "-wal"));
    }
}

} // namespace
} // namespace ls
