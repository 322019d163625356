#pragma once
// The platform services the game uses, all in one place. The game reaches them only through
// services(); a platform installs its implementations into the slots at start-up.
//   services().toasts().show("Added 2 Arrows.");
#include <ls/services/Analytics.h>
#include <ls/services/Clipboard.h>
#include <ls/services/HttpClient.h>
#include <ls/services/InstalledApps.h>
#include <ls/services/Notifications.h>
#include <ls/services/PictureDecoder.h>
#include <ls/services/Reachability.h>
#include <ls/services/Toasts.h>
#include <ls/services/UrlOpener.h>
#include <ls/services/Vibrator.h>
#include <ls/services/WallClock.h>

#include <memory>
#include <string>

namespace ls {

class AdNetworks; // <ls/services/AdNetworks.h>
class Engine;

struct Services {
    Services();
    ~Services();

    std::unique_ptr<Toasts> toastsImpl;
    std::unique_ptr<Vibrator> vibratorImpl;
    std::unique_ptr<Analytics> analyticsImpl;
    std::unique_ptr<UrlOpener> urlOpenerImpl;
    std::unique_ptr<AdNetworks> adsImpl;
    std::unique_ptr<HttpClient> httpImpl;
    std::unique_ptr<PictureDecoder> picturesImpl;
    std::unique_ptr<Reachability> reachabilityImpl;
    std::unique_ptr<WallClock> wallClockImpl;
    std::unique_ptr<Notifications> notificationsImpl;
    std::unique_ptr<Clipboard> clipboardImpl;
    InstalledApps installedAppsList;

    // An empty slot gets the headless implementation on first use (analytics without a file;
    // HTTP and pictures delivered in step with the frames; online).
    Toasts& toasts();
    Vibrator& vibrator();
    Analytics& analytics();
    UrlOpener& urlOpener();
    // The three simulated ad networks (built-in behaviour until a profile is loaded).
    AdNetworks& ads();
    HttpClient& http();
    PictureDecoder& pictures();
    Reachability& reachability();

    // Headless: a virtual clock in universal time on the running engine's real time.
    WallClock& wallClock();
    // Headless: the pending list in memory only.
    Notifications& notifications();
    // Headless: in memory.
    Clipboard& clipboard();
    // Answers from its list (empty: nothing is installed).
    InstalledApps& installedApps() { return installedAppsList; }

    // Hands finished downloads and decoded pictures to their requests (main thread).
    void deliverCompletions();
};

// The process-wide hub.
Services& services();
// Replaces every service with its headless implementation; analytics writes to dataDir when
// it is not empty (notifications stay in memory: a persistent list is opened by whoever knows
// the wall clock it must be checked against). Tests call it before each case.
void resetServicesHeadless(const std::string& dataDir = "");
// Makes every frame of the engine start by delivering the services' finished work.
void deliverServicesAtFrameStart(Engine& engine);

} // namespace ls
