#pragma once
// The three simulated ad networks (AdMob, Lumo Ads, IronSource) with what they share: the
// behaviour profile, the ad screen, the random generator and the queue of events. update(),
// once a frame after the frame has run, advances their real-time clock, resolves loads, runs
// the card on screen and delivers the events queued since the last update, in order.
//
// While a full-screen ad covers the game the cover hook is on (the engine then holds the game
// still, as a phone pauses an app under an ad): it goes on in the first update after the show
// call, before the ad's first events, and off in the update the ad closes, after the events
// that end it, so a reward is always delivered before game time moves again.
#include <ls/services/AdNetwork.h>
#include <ls/services/AdProfile.h>
#include <ls/services/AdScreen.h>
#include <ls/services/SimulatedAdNetwork.h>

#include <ls/Random.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ls {

class Engine;

class AdNetworks {
public:
    static constexpr const char* kAdMob = "AdMob";
    static constexpr const char* kLumo = "Lumo Ads";
    static constexpr const char* kIronSource = "IronSource";

    AdNetworks();
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    SimulatedAdNetwork& admob() { return *networks_[0]; }
    SimulatedAdNetwork& lumo() { return *networks_[1]; }
    SimulatedAdNetwork& ironSource() { return *networks_[2]; }
    // By name; null for an unknown name.
    SimulatedAdNetwork* find(const std::string& name);

    AdProfile& profile() { return profile_; }
    // Adds a profile file as a layer (content/ads/networks.json, then a scenario's); throws
    // ContentError naming the file, the place and the reason.
    void loadProfile(const std::string& path);
    AdScreen& screen() { return screen_; }

    // Draws come from `random` (the engine's generator); a generator of the hub's own while null.
    void setRandom(Random* random) { random_ = random; }
    Random& random() { return random_ ? *random_ : ownRandom_; }
    // Called with true when a full-screen ad starts covering the game and false when it ends.
    void setCoverHook(std::function<void(bool)> hook) { coverHook_ = std::move(hook); }
    // The engine's generator and its cover (Engine::setCovered).
    void attach(Engine& engine);

    // Once a frame: real seconds since the last update.
    void update(double realDeltaSeconds);
    // Real seconds of the networks' clock (the sum of the updates).
    double now() const { return now_; }
    // Queues an event for the next delivery.
    void post(SimulatedAdNetwork& from, AdEvent event);
    size_t pendingEvents() const { return queue_.size(); }

private:
    struct Posted {
        SimulatedAdNetwork* from;
        AdEvent event;
    };
    void cover(bool on);

    AdProfile profile_;
    AdScreen screen_;
    std::vector<std::unique_ptr<SimulatedAdNetwork>> networks_;
    Random* random_ = nullptr;
    Random ownRandom_{1};
    std::function<void(bool)> coverHook_;
    bool covering_ = false;
    double now_ = 0;
    std::vector<Posted> queue_;
};

} // namespace ls
