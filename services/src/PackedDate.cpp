#include <ls/services/PackedDate.h>

#include <cctz/civil_time.h>

#include <cstdio>

namespace ls {
namespace {

constexpr int64_t kTickMask = kTickRange - 1;
constexpr uint64_t kKindShift = 62;

int64_t withKind(int64_t ticks, DateKind kind) {
    return static_cast<int64_t>(static_cast<uint64_t>(ticks & kTickMask) | (static_cast<uint64_t>(kind) << kKindShift));
}

} // namespace

int64_t packLocalInstant(int64_t utcTicks) { return withKind(utcTicks < 0 ? utcTicks + kTickRange : utcTicks, DateKind::Local); }

int64_t packDate(const DateTime& date, const TimeZone& zone) {
    if (date.kind == DateKind::Local) return packLocalInstant(date.ticks - zone.offsetForLocal(date.ticks));
    return withKind(date.ticks, date.kind);
}

DateKind packedKind(int64_t packed) { return static_cast<DateKind>(static_cast<uint64_t>(packed) >> kKindShift); }

int64_t packedLocalInstant(int64_t packed) {
    const int64_t ticks = packed & kTickMask;
    return ticks > kTickRange - kTicksPerDay ? ticks - kTickRange : ticks;
}

DateTime unpackDate(int64_t packed, const TimeZone& zone) {
    const DateKind kind = packedKind(packed);
    if (kind != DateKind::Local) return {packed & kTickMask, kind};
    return {zone.toLocal(packedLocalInstant(packed)), kind};
}

std::string formatDateTicks(int64_t ticks) {
    const int64_t days = ticks / kTicksPerDay, inDay = ticks % kTicksPerDay;
    const cctz::civil_day day = cctz::civil_day(1, 1, 1) + days;
    const int64_t seconds = inDay / kTicksPerSecond, fraction = inDay % kTicksPerSecond;
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02lld:%02lld:%02lld.%07lld", static_cast<long long>(day.year()), day.month(),
                  day.day(), static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60), static_cast<long long>(fraction));
    return text;
}

std::optional<int64_t> parseDateTicks(std::string_view text) {
    // Fixed positions: YYYY-MM-DD hh:mm:ss, then optionally '.' and 1 to 7 digits.
    auto digits = [&](size_t at, size_t n, int64_t& out) {
        out = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int64_t y, mo, d, h, mi, s;
    if (text.size() < 19 || !digits(0, 4, y) || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' || !digits(8, 2, d) ||
        text[10] != ' ' || !digits(11, 2, h) || text[13] != ':' || !digits(14, 2, mi) || text[16] != ':' || !digits(17, 2, s))
        return std::nullopt;
    int64_t fraction = 0;
    if (text.size() > 19) {
        const size_t n = text.size() - 20;
        if (text[19] != '.' || n < 1 || n > 7 || !digits(20, n, fraction)) return std::nullopt;
        for (size_t i = n; i < 7; ++i) fraction *= 10;
    }
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const cctz::civil_day day(y, static_cast<int>(mo), static_cast<int>(d));
    if (day.month() != mo || day.day() != d) return std::nullopt; // normalised: no such day
    return ((day - cctz::civil_day(1, 1, 1)) * 86'400 + h * 3600 + mi * 60 + s) * kTicksPerSecond + fraction;
}

} // namespace ls
