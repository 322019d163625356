#include <ls/services/Services.h>

#include <ls/services/AdNetworks.h>
#include <ls/services/HeadlessAnalytics.h>
#include <ls/services/HeadlessClipboard.h>
#include <ls/services/HeadlessNotifications.h>
#include <ls/services/HeadlessReachability.h>
#include <ls/services/HeadlessToasts.h>
#include <ls/services/HeadlessUrlOpener.h>
#include <ls/services/HeadlessVibrator.h>
#include <ls/services/VirtualWallClock.h>

#include <ls/Engine.h>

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

namespace {
std::unique_ptr<HttpClient> headlessHttp() {
    auto c = std::make_unique<HttpClient>();
    c->setWaitBeforeDelivery(true);
    c->setOnlineCheck([] { return services().reachability().reachable(); });
    return c;
}
std::unique_ptr<PictureDecoder> headlessPictures() {
    auto d = std::make_unique<PictureDecoder>();
    d->setWaitBeforeDelivery(true);
    return d;
}
} // namespace

HttpClient& Services::http() {
    if (!httpImpl) httpImpl = headlessHttp();
    return *httpImpl;
}

PictureDecoder& Services::pictures() {
    if (!picturesImpl) picturesImpl = headlessPictures();
    return *picturesImpl;
}

Reachability& Services::reachability() {
    if (!reachabilityImpl) reachabilityImpl = std::make_unique<HeadlessReachability>();
    return *reachabilityImpl;
}

void Services::deliverCompletions() {
    // A download delivered here may start a decode; that one is delivered at a later frame.
    if (httpImpl) httpImpl->deliver();
    if (picturesImpl) picturesImpl->deliver();
}

WallClock& Services::wallClock() {
    if (!wallClockImpl) wallClockImpl = std::make_unique<VirtualWallClock>();
    return *wallClockImpl;
}

Notifications& Services::notifications() {
    if (!notificationsImpl) notificationsImpl = std::make_unique<HeadlessNotifications>();
    return *notificationsImpl;
}

Clipboard& Services::clipboard() {
    if (!clipboardImpl) clipboardImpl = std::make_unique<HeadlessClipboard>();
    return *clipboardImpl;
}

Services& services() {
    // Created on the first call and shared by all later ones.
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
    s.notificationsImpl = std::make_unique<HeadlessNotifications>();
    s.httpImpl = headlessHttp();
    s.picturesImpl = headlessPictures();
    s.reachabilityImpl = std::make_unique<HeadlessReachability>();
    s.clipboardImpl = std::make_unique<HeadlessClipboard>();
    s.installedAppsList.setInstalled({});
}

void deliverServicesAtFrameStart(Engine& engine) {
    engine.frameStartHook = [] { services().deliverCompletions(); };
}

} // namespace ls
