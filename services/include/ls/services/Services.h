#pragma once
// The platform services the game uses, all in one place. The game reaches them only through
// services(); a platform installs its implementations into the slots at start-up.
//   services().toasts().show("Added 2 Arrows.");
#include <ls/services/Analytics.h>
#include <ls/services/Toasts.h>
#include <ls/services/UrlOpener.h>
#include <ls/services/Vibrator.h>
#include <ls/services/WallClock.h>

#include <memory>
#include <string>

namespace ls {

class AdNetworks;  // <ls/services/AdNetworks.h>

struct Services {
    Services();
    ~Services();

    std::unique_ptr<Toasts> toastsImpl;
    std::unique_ptr<Vibrator> vibratorImpl;
    std::unique_ptr<Analytics> analyticsImpl;
    std::unique_ptr<UrlOpener> urlOpenerImpl;
    std::unique_ptr<AdNetworks> adsImpl;
    std::unique_ptr<WallClock> wallClockImpl;

    // An empty slot gets the headless implementation on first use (analytics without a file).
    Toasts& toasts();
    Vibrator& vibrator();
    Analytics& analytics();
    UrlOpener& urlOpener();
    // The three simulated ad networks (built-in behaviour until a profile is loaded).
    AdNetworks& ads();
    // Headless: a virtual clock in universal time on the running engine's real time.
    WallClock& wallClock();
};

// The process-wide hub.
Services& services();
// Replaces every service with its headless implementation; analytics writes to dataDir when
// it is not empty. Tests call it before each case.
void resetServicesHeadless(const std::string& dataDir = "");

} // namespace ls
