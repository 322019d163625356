// The packed 64-bit date form against reference values, and local zones: half-hour offsets,
// summer time with the wall times it skips or repeats, and rules beyond the zone files' tables.
#include <ls/services/PackedDate.h>
#include <ls/services/TimeZone.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace ls {
namespace {

// LS_PACKED_DATES names another reference file (more zones) without a rebuild.
std::string referenceFile() {
    const char* other = std::getenv("LS_PACKED_DATES");
    return other && *other ? other : std::string(LS_SOURCE_DIR) + "/tests/services/data/packed-dates.jsonl";
}

DateKind kindNamed(const std::string& name) {
    if (name == "local" || name == "Local") return DateKind::Local;
    if (name == "utc" || name == "Utc") return DateKind::Utc;
    if (name == "unspecified" || name == "Unspecified") return DateKind::Unspecified;
    ADD_FAILURE() << "unknown kind " << name;
    return DateKind::Reserved;
}

TimeZone zoneNamed(const std::string& name) {
    std::string why;
    auto zone = TimeZone::find(name, &why);
    EXPECT_TRUE(zone) << why;
    return zone ? *zone : TimeZone::utc();
}

TEST(PackedDate, EveryReferenceRowBothWays) {
    const std::string path = referenceFile();
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot read " << path;
    std::string line;
    int lineNo = 0, rows = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        ++rows;
        const auto row = nlohmann::json::parse(line);
        SCOPED_TRACE(path + ":" + std::to_string(lineNo) + " " + line);
        const TimeZone zone = zoneNamed(row.at("tz"));
        const auto ticks = row.at("ticks").get<int64_t>();
        int64_t packed = 0;
        if (row.contains("fromBinary")) {
            packed = row.at("fromBinary").get<int64_t>();
        } else {
            // Encoding: the wall time in its zone gives the binary value.
            const auto wall = parseDateTicks(row.at("wall").get<std::string>());
            ASSERT_TRUE(wall);
            EXPECT_EQ(*wall, ticks);
            packed = row.at("binary").get<int64_t>();
            EXPECT_EQ(packDate({*wall, kindNamed(row.at("kind"))}, zone), packed);
        }
        if (row.contains("back")) {
            // Decoding: the binary value gives the wall time back, with its kind.
            const DateTime back = unpackDate(packed, zone);
            EXPECT_EQ(formatDateTicks(back.ticks), row.at("back").get<std::string>());
            EXPECT_EQ(back.kind, kindNamed(row.at("backKind")));
        }
    }
    EXPECT_GT(rows, 0) << path << " holds no rows";
}

// Wall time -> the instant it is packed as -> the wall time unpacked again.
TEST(PackedDate, LocalZonesWithOddOffsetsAndSummerTime) {
    struct Case {
        const char* zone;
        const char* wall;
        const char* instant; // universal time of the packed value
        const char* back;    // what unpacking gives
    };
    const Case cases[] = {
        {"Asia/Kathmandu", "2026-07-01 12:00:00", "2026-07-01 06:15:00", "2026-07-01 12:00:00"},
        // Half-hour zone with summer time (southern: summer in January).
        {"Australia/Adelaide", "2026-01-15 12:00:00", "2026-01-15 01:30:00", "2026-01-15 12:00:00"},
        {"Australia/Adelaide", "2026-07-15 12:00:00", "2026-07-15 02:30:00", "2026-07-15 12:00:00"},
        // Skipped hours take the offset before the change and come back after the gap.
        {"Europe/Berlin", "2026-03-29 02:30:00", "2026-03-29 01:30:00", "2026-03-29 03:30:00"},
        {"America/New_York", "2026-03-08 02:30:00", "2026-03-08 07:30:00", "2026-03-08 03:30:00"},
        // Lord Howe moves its clocks by half an hour.
        {"Australia/Lord_Howe", "2026-10-04 02:15:00", "2026-10-03 15:45:00", "2026-10-04 02:45:00"},
        // Repeated hours mean their first occurrence (still summer time).
        {"Europe/Berlin", "2026-10-25 02:30:00", "2026-10-25 00:30:00", "2026-10-25 02:30:00"},
        {"America/New_York", "2026-11-01 01:30:00", "2026-11-01 05:30:00", "2026-11-01 01:30:00"},
        // Past the last change the zone files list, their closing rule still brings summer time.
        {"Europe/Berlin", "2040-07-01 12:00:00", "2040-07-01 10:00:00", "2040-07-01 12:00:00"},
        {"America/New_York", "2100-07-01 12:00:00", "2100-07-01 16:00:00", "2100-07-01 12:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.wall);
        const TimeZone zone = zoneNamed(c.zone);
        const auto wall = parseDateTicks(c.wall);
        ASSERT_TRUE(wall);
        const int64_t packed = packDate({*wall, DateKind::Local}, zone);
        EXPECT_EQ(packedKind(packed), DateKind::Local);
        EXPECT_EQ(formatDateTicks(packedLocalInstant(packed)), std::string(c.instant) + ".0000000");
        EXPECT_EQ(formatDateTicks(unpackDate(packed, zone).ticks), std::string(c.back) + ".0000000");
    }
}

TEST(PackedDate, BothOccurrencesOfARepeatedHourKeepTheirInstants) {
    const TimeZone berlin = zoneNamed("Europe/Berlin");
    const int64_t first = *parseDateTicks("2026-10-25 00:30:00"), second = *parseDateTicks("2026-10-25 01:30:00");
    const int64_t a = packLocalInstant(first), b = packLocalInstant(second);
    EXPECT_NE(a, b);
    EXPECT_EQ(unpackDate(a, berlin), unpackDate(b, berlin)); // both read 02:30 on the wall
    EXPECT_EQ(formatDateTicks(unpackDate(b, berlin).ticks), "2026-10-25 02:30:00.0000000");
    EXPECT_EQ(packedLocalInstant(b) - packedLocalInstant(a), 3600 * kTicksPerSecond);
}

TEST(PackedDate, TimesBeforeTheCalendarStartWrapAndComeBack) {
    // Early in 0001-01-01 east of Greenwich the universal time is before the first tick: the
    // count wraps to just under 2^62 and unpacking takes it as negative again. Local mean time
    // in Kolkata was 5:53:28, kept as 5:53.
    const TimeZone kolkata = zoneNamed("Asia/Kolkata");
    const int64_t midnight = 0, offset = (5 * 60 + 53) * 60 * kTicksPerSecond;
    EXPECT_EQ(kolkata.offsetForLocal(midnight), offset);
    const int64_t packed = packDate({midnight, DateKind::Local}, kolkata);
    EXPECT_LT(packed, 0);
    EXPECT_EQ(packed & (kTickRange - 1), kTickRange - offset);
    EXPECT_EQ(packedLocalInstant(packed), -offset);
    EXPECT_EQ(unpackDate(packed, kolkata), (DateTime{midnight, DateKind::Local}));
    // West of Greenwich the same wall time is a positive count: no wrap.
    const int64_t west = packDate({midnight, DateKind::Local}, zoneNamed("America/New_York"));
    EXPECT_GT(packedLocalInstant(west), 0);
    EXPECT_EQ(unpackDate(west, zoneNamed("America/New_York")).ticks, midnight);
}

TEST(PackedDate, WallTimeTextIsParsedStrictly) {
    EXPECT_EQ(parseDateTicks("0001-01-01 00:00:00"), 0);
    EXPECT_EQ(parseDateTicks("0001-01-02 00:00:00.5"), kTicksPerDay + kTicksPerSecond / 2);
    EXPECT_EQ(parseDateTicks("9999-12-31 23:59:59.9999999"), kMaxDateTicks);
    EXPECT_EQ(formatDateTicks(kMaxDateTicks), "9999-12-31 23:59:59.9999999");
    EXPECT_TRUE(parseDateTicks("2024-02-29 12:00:00"));
    for (const char* bad : {"2026-02-29 00:00:00", "2026-13-01 00:00:00", "2026-00-10 00:00:00", "0000-12-31 00:00:00",
                            "2026-01-01 24:00:00", "2026-01-01 00:60:00", "2026-01-01T00:00:00", "2026-01-01 00:00", "2026-01-01 00:00:00.",
                            "2026-01-01 00:00:00.12345678", "2026-01-01 00:00:00 ", "2026-1-01 00:00:00", ""})
        EXPECT_FALSE(parseDateTicks(bad)) << bad;
}

TEST(PackedDate, UnknownZoneIsReportedByName) {
    std::string why;
    EXPECT_FALSE(TimeZone::find("Mars/Olympus_Mons", &why));
    EXPECT_NE(why.find("Mars/Olympus_Mons"), std::string::npos) << why;
    EXPECT_EQ(TimeZone::utc().offsetAtUtc(0), 0);
}

} // namespace
} // namespace ls
