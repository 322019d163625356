#include <ls/services/TimeZone.h>

#include <ls/Log.h>
#include <ls/services/PackedDate.h>

#include <cctz/civil_time.h>
#include <cctz/time_zone.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ls {

struct TimeZone::Rules {
    std::string name;
    cctz::time_zone zone;
};

namespace {

// Seconds of 0001-01-01 00:00:00 before 1970-01-01 00:00:00.
constexpr int64_t kUnixEpochSeconds = kUnixEpochTicks / kTicksPerSecond;

int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

cctz::time_point<cctz::seconds> unixSeconds(int64_t ticks) {
    return cctz::time_point<cctz::seconds>(cctz::seconds(floorDiv(ticks, kTicksPerSecond) - kUnixEpochSeconds));
}

// Offsets are kept in whole minutes, cut towards zero: only the local mean times of the
// nineteenth century and before have seconds (Kolkata's 5:53:28), and stored dates drop them.
int64_t minuteTicks(int64_t offsetSeconds) { return offsetSeconds / 60 * 60 * kTicksPerSecond; }

} // namespace

std::optional<TimeZone> TimeZone::find(const std::string& name, std::string* error) {
    auto rules = std::make_shared<Rules>();
    rules->name = name;
    if (!cctz::load_time_zone(name, &rules->zone)) {
        if (error) *error = "unknown time zone \"" + name + "\" (no such file under the system's zoneinfo folder)";
        return std::nullopt;
    }
    return TimeZone(std::move(rules));
}

TimeZone TimeZone::utc() {
    static const auto rules = std::make_shared<const Rules>(Rules{"UTC", cctz::utc_time_zone()});
    return TimeZone(rules);
}

TimeZone TimeZone::system() {
    // TZ when set, else the zone /etc/localtime links to; "localtime" makes cctz read that file.
    std::string name = "localtime";
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        name = tz[0] == ':' ? tz + 1 : tz;
    } else {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink("/etc/localtime", ec).string();
        const size_t at = target.find("zoneinfo/");
        if (!ec && at != std::string::npos) name = target.substr(at + 9);
    }
    std::string why;
    if (auto zone = find(name, &why)) return *zone;
    logWarning("time zone: " + why + "; local times are universal time");
    return utc();
}

const std::string& TimeZone::name() const { return rules_->name; }

int64_t TimeZone::offsetAtUtc(int64_t utcTicks) const { return minuteTicks(rules_->zone.lookup(unixSeconds(utcTicks)).offset); }

int64_t TimeZone::offsetForLocal(int64_t localTicks) const {
    // The wall time read as if it were universal time gives its civil fields.
    const auto wall = unixSeconds(localTicks);
    const cctz::civil_second civil = cctz::convert(wall, cctz::utc_time_zone());
    // `pre` is the instant under the offset in force before a change (the same instant as the
    // others when the time is unique).
    const auto instant = rules_->zone.lookup(civil).pre;
    return minuteTicks((wall - instant).count());
}

} // namespace ls
