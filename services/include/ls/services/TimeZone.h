#pragma once
// A local time zone from the system's zone files (/usr/share/zoneinfo, read through cctz, which
// also follows each file's closing rule past its last listed change), for turning universal
// times into wall-clock times and back. Times are 100-nanosecond ticks since
// 0001-01-01 00:00:00 (see PackedDate.h); offsets are ticks too, always whole minutes.
//   auto zone = TimeZone::find("Asia/Kolkata");   // offsetAtUtc(...) == 5 h 30 min in ticks
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ls {

class TimeZone {
public:
    // The named zone ("Europe/Berlin", "UTC", ...), or nothing with the reason in error.
    static std::optional<TimeZone> find(const std::string& name, std::string* error = nullptr);
    // Universal time; needs no zone files.
    static TimeZone utc();
    // The machine's own zone (/etc/localtime); UTC with a warning when it cannot be found.
    static TimeZone system();

    const std::string& name() const;
    // Offset from universal time in force at the instant utcTicks.
    int64_t offsetAtUtc(int64_t utcTicks) const;
    // Offset for a wall-clock time. A time the zone skips (clocks going forward) or repeats
    // (clocks going back) takes the offset in force before the change, so a skipped time lands
    // after the gap by the gap's length and a repeated one means its first occurrence.
    int64_t offsetForLocal(int64_t localTicks) const;
    int64_t toLocal(int64_t utcTicks) const { return utcTicks + offsetAtUtc(utcTicks); }

private:
    struct Rules;
    explicit TimeZone(std::shared_ptr<const Rules> rules) : rules_(std::move(rules)) {}
    std::shared_ptr<const Rules> rules_; // shared: zones are small handles, cheap to copy
};

} // namespace ls
