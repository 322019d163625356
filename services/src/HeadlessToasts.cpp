#include <ls/services/HeadlessToasts.h>

#include <ls/Trace.h>

#include <algorithm>
#include <cmath>

namespace ls {
namespace {
// Summed frame times land a hair short of the duration; this much is still "expired".
constexpr double kEndSlack = 1e-9;
} // namespace

HeadlessToasts::HeadlessToasts(double durationSeconds)
    : duration_(std::isfinite(durationSeconds) && durationSeconds > 0 ? durationSeconds : kDefaultDurationSeconds) {}

void HeadlessToasts::show(const std::string& text) {
    toasts_.push_back({text, 0});
    trace().event("toast").str("text", text);
}

void HeadlessToasts::update(double realDeltaSeconds) {
    // The negated test also catches NaN, which would otherwise stick in the ages and keep those
    // toasts from ever expiring.
    if (!(realDeltaSeconds > 0) || !std::isfinite(realDeltaSeconds)) return;
    for (Toast& t : toasts_) t.age += realDeltaSeconds;
    std::erase_if(toasts_, [&](const Toast& t) { return t.age + kEndSlack >= duration_; });
}

std::vector<std::string> HeadlessToasts::active() const {
    std::vector<std::string> out;
    out.reserve(toasts_.size());
    for (const Toast& t : toasts_) out.push_back(t.text);
    return out;
}

} // namespace ls
