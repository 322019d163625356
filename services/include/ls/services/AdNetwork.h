#pragma once
// One ad network as the game sees it. Started with its application key, it makes ad units (an
// interstitial, a rewarded video or a banner, each for an ad-unit id or a placement name),
// loads them, tells whether one is ready, shows, hides and destroys them, and reports what
// happened through its own events. Events always arrive later, on the main thread, from the
// networks' once-a-frame update; never inside the call that caused them.
//   AdUnit u = net.create(AdFormat::Interstitial, id);
//   net.subscribe(u, [](const AdEvent& e) { if (e.name == "loaded") ... });
//   net.load(u);  ...  if (net.isReady(u)) net.show(u);
#include <functional>
#include <string>

namespace ls {

enum class AdFormat : int { Interstitial, Rewarded, Banner };
// "interstitial", "rewarded", "banner".
const char* adFormatName(AdFormat format);

// How a shown ad ended for the viewer.
enum class AdOutcome : int { Watched, Skipped, Failed };
// "watched", "skipped", "failed".
const char* adOutcomeName(AdOutcome outcome);

// Handle of one ad unit of one network; 0 is no unit.
using AdUnit = int;

struct AdEvent {
    std::string network; // "AdMob", "Lumo Ads", "IronSource"
    AdFormat format = AdFormat::Interstitial;
    AdUnit unit = 0;
    std::string unitId;                     // the ad-unit id or placement name
    std::string name;                       // the network's own event name ("loaded", "ready", ...)
    std::string message;                    // failure text, or the reward's name on a reward event
    double amount = 0;                      // reward events: the amount
    int code = 0;                           // failure events: the network's error code
    bool available = false;                 // whether the unit is ready as the event is sent
    AdOutcome outcome = AdOutcome::Watched; // how the show ended, on the events that end one
};

using AdListener = std::function<void(const AdEvent&)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual const std::string& name() const = 0;

    // Empty when `key` has the form of this network's application key, else why not.
    virtual std::string checkAppKey(const std::string& key) const = 0;
    // Empty when `id` has the form of this network's ad-unit ids (or placement names).
    virtual std::string checkUnitId(const std::string& id) const = 0;

    // Starts the network. A malformed key is logged and the network never fills; testMode
    // marks its ads as test ads. Units that keep themselves loaded start loading now.
    virtual void initialise(const std::string& appKey, bool testMode) = 0;
    virtual bool initialised() const = 0;

    // A new unit of `format` for an ad-unit id or placement name. A malformed id is logged and
    // that unit never fills.
    virtual AdUnit create(AdFormat format, const std::string& unitId) = 0;
    // Calls `listener` for each event of `unit`, or with unit 0 for every event of the network.
    // A listener of a destroyed unit is dropped.
    virtual void subscribe(AdUnit unit, AdListener listener) = 0;
    // Requests an ad for the unit; a non-empty unitId replaces the unit's id first. A unit that
    // is loading or ready ignores the request.
    virtual void load(AdUnit unit, const std::string& unitId = "") = 0;
    virtual bool isReady(AdUnit unit) const = 0;
    // Full-screen formats: shows the ready ad over the game (caption: what the viewer earns, for
    // rewarded videos). Banners: shown at the bottom of the screen whenever loaded. False when
    // the unit cannot show now (the network then reports its show failure, if it has one).
    virtual bool show(AdUnit unit, const std::string& caption = "") = 0;
    virtual void hide(AdUnit unit) = 0;
    virtual void destroy(AdUnit unit) = 0;
    // The app went to the background (true) or came back (false).
    virtual void onPause(bool paused) = 0;
};

} // namespace ls
