#include <ls/services/SystemWallClock.h>

#include <ls/services/PackedDate.h>

#include <chrono>

namespace ls {

int64_t SystemWallClock::nowUtcTicks() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceUnix = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return kUnixEpochTicks + sinceUnix.count();
}

} // namespace ls
