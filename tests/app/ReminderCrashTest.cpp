// Reminders across a crash: the game is killed (SIGKILL) while in the background, its five
// reminders are still in the data folder, and the next launch drops the ones whose time passed
// and cancels the rest as it comes to the front.
#include <ls/Trace.h>
#include <ls/services/HeadlessNotifications.h>
#include <ls/services/PackedDate.h>
#include <ls/services/Services.h>
#include <ls/services/VirtualWallClock.h>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts the game program with its output in logFile.
pid_t launch(std::vector<std::string> args, const fs::path& logFile) {
    args.insert(args.begin(), LS_LONGSHOT_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// Rows in the pending list, read through a second connection as another program would; -1
// while the file or its table is not there yet.
int pendingRows(const fs::path& store) {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM pending_notifications", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            rows = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

std::vector<nlohmann::json> traceOfKind(const fs::path& file, const std::string& kind) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.value("kind", "") == kind) out.push_back(std::move(j));
    }
    return out;
}

TEST(Reminders, KilledInTheBackgroundTheyWaitForTheNextLaunch) {
    const fs::path dir = fs::path(LS_TEST_BINARY_DIR) / ("reminders-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data", store = data / "notifications.sqlite", log = dir / "game.log";
    const std::string content = std::string(LS_SOURCE_DIR) + "/content";
    std::ofstream(dir / "away.json") << R"({"scene": "Start", "seconds": 100000, "inputs": [{"at": 0.5, "type": "pause"}]})";
    std::ofstream(dir / "back.json") << R"({"scene": "Start", "seconds": 1})";

    const pid_t game = launch({"--scenario", (dir / "away.json").string(), "--content", content, "--data-dir", data.string()}, log);
    ASSERT_GT(game, 0);
    int rows = -1, status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((rows = pendingRows(store)) < 5 && std::chrono::steady_clock::now() < deadline && waitpid(game, &status, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(game, SIGKILL);
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended before it was killed; see " << log;
    ASSERT_EQ(rows, 5);

    {
        // Intact: the five, due 3, 12, 24, 48 and 72 hours after the game left at 0.5 s.
        ls::resetServicesHeadless();
        ls::HeadlessNotifications list(store.string());
        struct Expected {
            double hours;
            const char* text;
            const char* icon;
        };
        const Expected expected[] = {{3, "Tap to play your favourite game", "heart"},
                                     {12, "Tap to play", "bell"},
                                     {24, "Your rewards are waiting for you.", "clock"},
                                     {48, "Tap to play your favourite game", "star"},
                                     {72, "Your rewards are waiting for you.", "clock"}};
        ASSERT_EQ(list.pending().size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE(i);
            const ls::PendingNotification& p = list.pending()[i];
            const double due = static_cast<double>(p.dueUtcTicks - ls::VirtualWallClock::kDefaultStartUtcTicks) / ls::kTicksPerSecond;
            EXPECT_NEAR(due, 0.5 + expected[i].hours * 3600, 0.001);
            EXPECT_EQ(p.notification.title, "Longshot");
            EXPECT_EQ(p.notification.text, expected[i].text);
            EXPECT_EQ(p.notification.ticker, expected[i].text);
            EXPECT_EQ(p.notification.smallIcon, expected[i].icon);
            EXPECT_EQ(p.notification.largeIcon, "app_icon");
            EXPECT_FLOAT_EQ(p.notification.smallIconColour.g, 0.6f);
        }
    }

    // Thirteen hours later the game starts again: the 3 and 12 hour reminders passed while it was
    // not running; the others are cancelled as the launch brings it to the front.
    const fs::path trace = dir / "back.jsonl";
    const pid_t again = launch({"--scenario", (dir / "back.json").string(), "--content", content, "--data-dir", data.string(), "--clock",
                                "2026-01-01 13:00:00", "--trace", trace.string()},
                               log);
    ASSERT_GT(again, 0);
    ASSERT_EQ(waitpid(again, &status, 0), again);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << log;
    const auto restored = traceOfKind(trace, "notification_restore");
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0]["pending"], 3);
    EXPECT_EQ(restored[0]["dropped"], 2);
    const auto cancelled = traceOfKind(trace, "notification_cancel");
    ASSERT_FALSE(cancelled.empty());
    EXPECT_EQ(cancelled[0]["count"], 3);
    EXPECT_TRUE(traceOfKind(trace, "notification_show").empty());
    EXPECT_EQ(pendingRows(store), 0);
    fs::remove_all(dir);
}

} // namespace
