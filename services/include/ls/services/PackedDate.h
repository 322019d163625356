#pragma once
// Dates as 100-nanosecond ticks since 0001-01-01 00:00:00, and the packed 64-bit form they are
// stored in (the saved date mark):
//   bits 62-63  kind: 00 unspecified, 01 universal time, 10 local time
//   bits 0-61   the tick count
// A local time is packed as its universal time (local ticks minus the zone's offset); a count
// below zero has 2^62 added, so it wraps into the top of the 62 bits. Unpacking a local time
// undoes the wrap (a count within one day of 2^62 is taken as negative) and adds the zone's
// offset at that instant. Other kinds keep their ticks as they are.
//   int64_t packed = packDate({localTicks, DateKind::Local}, zone);
//   DateTime back = unpackDate(packed, zone);  // back.ticks == localTicks for times that exist
#include <ls/services/TimeZone.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ls {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// 1970-01-01 00:00:00.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999, the last tick of the calendar dates are written in.
inline constexpr int64_t kMaxDateTicks = 3'155'378'975'999'999'999;
// One past the largest count the 62 tick bits hold.
inline constexpr int64_t kTickRange = int64_t{1} << 62;

// Kind 3 (both bits set) is never written; unpacking keeps its ticks as they are.
enum class DateKind : int { Unspecified = 0, Utc = 1, Local = 2, Reserved = 3 };

struct DateTime {
    int64_t ticks = 0; // wall-clock ticks for local times
    DateKind kind = DateKind::Unspecified;
    bool operator==(const DateTime&) const = default;
};

// The packed form of a date in [0, kMaxDateTicks]. A local wall time is converted with
// TimeZone::offsetForLocal (a time the zone skips or repeats takes the offset before the change).
int64_t packDate(const DateTime& date, const TimeZone& zone);
// The packed form of the local time at the instant utcTicks: exact also while clocks repeat an
// hour, since the instant is known.
int64_t packLocalInstant(int64_t utcTicks);
DateTime unpackDate(int64_t packed, const TimeZone& zone);
// The kind bits of a packed date.
DateKind packedKind(int64_t packed);
// The universal instant a packed local time stands for (its tick count with the wrap undone).
int64_t packedLocalInstant(int64_t packed);

// "YYYY-MM-DD hh:mm:ss.fffffff" (seven fraction digits) of a tick count in [0, kMaxDateTicks].
std::string formatDateTicks(int64_t ticks);
// "YYYY-MM-DD hh:mm:ss" with an optional fraction of 1 to 7 digits; nothing for anything else
// (a day the month does not have, 24:00, trailing text).
std::optional<int64_t> parseDateTicks(std::string_view text);

} // namespace ls
