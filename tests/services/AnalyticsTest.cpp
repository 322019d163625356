#include "ServicesFixture.h"

#include <ls/services/HeadlessAnalytics.h>

#include <nlohmann/json.hpp>

#include <fstream>

namespace ls {
namespace {

// A file that is missing or cannot be opened yields an empty vector, so the size checks in the
// callers also catch a file that was never written.
std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(ServicesTest, ProgressionGoesToTheTraceAndTheFile) {
    Analytics& analytics = services().analytics();
    analytics.progression(ProgressionStatus::Start, "level_3");
    analytics.progression(ProgressionStatus::Fail, "level_3", "wave_2");
    // An empty second part must count as absent: neither the trace event nor the file line may
    // carry a part2 key.
    analytics.progression(ProgressionStatus::Complete, "level_3", "");

    const auto events = trace().ofKind("analytics");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].str("status"), "start");
    EXPECT_EQ(events[0].str("part1"), "level_3");
    EXPECT_FALSE(events[0].has("part2"));
    EXPECT_EQ(events[1].str("status"), "fail");
    EXPECT_EQ(events[1].str("part2"), "wave_2");
    EXPECT_EQ(events[2].str("status"), "complete");
    EXPECT_FALSE(events[2].has("part2"));

    const auto lines = readLines(dataDir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // The whole line is compared as text, so the key order status, part1, part2 and the absence of
    // spaces are fixed as well as the values.
    EXPECT_EQ(lines[0], R"({"status":"start","part1":"level_3"})");
    EXPECT_EQ(lines[1], R"({"status":"fail","part1":"level_3","part2":"wave_2"})");
    EXPECT_EQ(lines[2], R"({"status":"complete","part1":"level_3"})");

    // A second instance on the same folder appends.
    HeadlessAnalytics again(dataDir.string());
    // Three lines are there already, so appending gives 4, while truncating on open would leave 1.
    again.progression(ProgressionStatus::Start, "level_4");
    EXPECT_EQ(readLines(dataDir / "analytics.jsonl").size(), 4u);
    EXPECT_TRUE(problems.empty());
}

TEST_F(ServicesTest, AnalyticsLinesAreValidJsonWhateverTheText) {
    const struct {
        std::string raw;
        std::string decoded; // what a JSON reader must get back
    } cases[] = {
        {"say \"hi\"", "say \"hi\""},
        {"back\\slash", "back\\slash"},
        {"two\nlines\r\ttab", "two\nlines\r\ttab"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
        {"\x01\x1f\x7f\b\f", "\x01\x1f\x7f\b\f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf"},
        // Not UTF-8: a stray byte, a cut sequence, an overlong '/', a surrogate.
        {"a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"},
        {"cut\xe2\x82", "cut\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const auto& c : cases) services().analytics().progression(ProgressionStatus::Start, c.raw, c.raw);

    const auto lines = readLines(dataDir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto parsed = nlohmann::json::parse(lines[i]); // throws on invalid JSON or UTF-8
        EXPECT_EQ(parsed.at("status"), "start");
        EXPECT_EQ(parsed.at("part1").get<std::string>(), cases[i].decoded);
        EXPECT_EQ(parsed.at("part2").get<std::string>(), cases[i].decoded);
    }
}

TEST_F(ServicesTest, AnalyticsWriteFailuresAreLoggedNotThrown) {
    // The data folder is a file.
    std::filesystem::create_directories(dataDir);
    const auto blocker = dataDir / "blocker";
    std::ofstream(blocker) << "x";
    // A path below a regular file cannot be opened, and the warning has to name that path.
    HeadlessAnalytics onFile(blocker.string());
    EXPECT_NO_THROW(onFile.progression(ProgressionStatus::Start, "a"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(blocker.string()), std::string::npos) << problems[0];

    // The file is a folder.
    const auto folder = dataDir / "folder";
    std::filesystem::create_directories(folder / "analytics.jsonl");
    HeadlessAnalytics onFolder(folder.string());
    EXPECT_NO_THROW(onFolder.progression(ProgressionStatus::Fail, "a", "b"));
    // The count is cumulative: one problem from each of the two instances.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[1].find("analytics.jsonl"), std::string::npos) << problems[1];

    // Both still reach the trace.
    EXPECT_EQ(trace().ofKind("analytics").size(), 2u);
}

TEST_F(ServicesTest, AnalyticsWithoutDataFolderOnlyTraces) {
    // Resetting with no path leaves analytics without a folder. SetUp has removed dataDir, so its
    // absence below shows that neither the resets nor the call created it.
    resetServicesHeadless();
    services().analytics().progression(ProgressionStatus::Complete, "level_1");
    EXPECT_EQ(trace().ofKind("analytics").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dataDir));
    EXPECT_EQ(HeadlessAnalytics().filePath(), "");
    EXPECT_TRUE(problems.empty());
}

} // namespace
} // namespace ls
