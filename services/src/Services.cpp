#include <ls/services/Services.h>

#include <ls/services/AdNetworks.h>
#include <ls/services/HeadlessAnalytics.h>
#include <ls/services/HeadlessToasts.h>
#include <ls/services/HeadlessUrlOpener.h>
#include <ls/services/HeadlessVibrator.h>
#include <ls/services/VirtualWallClock.h>

namespace ls {

Services::Services() = default;
Services::~Services() = default;

Toasts& Services::toasts() {
    if (!toastsImpl) toastsImpl = std::make_unique<HeadlessToasts>();
    return *toastsImpl;
}

Vibrator& Services::vibrator() {
    if (!vibratorImpl) vibratorImpl = std::make_unique<HeadlessVibrator>();
    return *vibratorImpl;
}

Analytics& Services::analytics() {
    if (!analyticsImpl) analyticsImpl = std::make_unique<HeadlessAnalytics>();
    return *analyticsImpl;
}

UrlOpener& Services::urlOpener() {
    if (!urlOpenerImpl) urlOpenerImpl = std::make_unique<HeadlessUrlOpener>();
    return *urlOpenerImpl;
}

AdNetworks& Services::ads() {
    if (!adsImpl) adsImpl = std::make_unique<AdNetworks>();
    return *adsImpl;
}

WallClock& Services::wallClock() {
    if (!wallClockImpl) wallClockImpl = std::make_unique<VirtualWallClock>();
    return *wallClockImpl;
}

Services& services() {
    static Services s;
    return s;
}

void resetServicesHeadless(const std::string& dataDir) {
    Services& s = services();
    s.toastsImpl = std::make_unique<HeadlessToasts>();
    s.vibratorImpl = std::make_unique<HeadlessVibrator>();
    s.analyticsImpl = std::make_unique<HeadlessAnalytics>(dataDir);
    s.urlOpenerImpl = std::make_unique<HeadlessUrlOpener>();
    s.adsImpl = std::make_unique<AdNetworks>();
    s.wallClockImpl = std::make_unique<VirtualWallClock>();
}

} // namespace ls
