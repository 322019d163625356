#pragma once
// The stand-in for a phone ad network: behaves as its profile says (load time, fill rate, show
// length and outcome, drawn from the shared random generator), shows its ads on the ad screen
// and sends the events of its traits through the networks' queue. Every call and every event is
// written to the trace ("ad" with "network", "format", "unit" and "call" or "event").
#include <ls/services/AdNetwork.h>
#include <ls/services/AdNetworkTraits.h>

#include <ls/Trace.h>

#include <map>
#include <string>
#include <vector>

namespace ls {

class AdNetworks;

class SimulatedAdNetwork : public AdNetwork {
public:
    SimulatedAdNetwork(AdNetworkTraits traits, AdNetworks& hub);

    const std::string& name() const override { return traits_.name; }
    std::string checkAppKey(const std::string& key) const override { return traits_.checkKey(key); }
    std::string checkUnitId(const std::string& id) const override { return traits_.checkUnit(id); }
    void initialise(const std::string& appKey, bool testMode) override;
    bool initialised() const override { return initialised_; }
    AdUnit create(AdFormat format, const std::string& unitId) override;
    void subscribe(AdUnit unit, AdListener listener) override;
    void load(AdUnit unit, const std::string& unitId = "") override;
    bool isReady(AdUnit unit) const override;
    bool show(AdUnit unit, const std::string& caption = "") override;
    void hide(AdUnit unit) override;
    void destroy(AdUnit unit) override;
    void onPause(bool paused) override;

    // For the hub: resolves loads and retries that are due at the hub's clock.
    void update();
    // For the hub: hands a queued event to its listeners.
    void deliver(const AdEvent& event);

    // Inspection (tests, the test screen).
    bool paused() const { return paused_; }
    bool testMode() const { return testMode_; }
    bool destroyed(AdUnit unit) const;
    bool bannerShown(AdUnit unit) const;

private:
    enum class State : int { Idle, Loading, Ready, Showing, Destroyed };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string id;
        bool idValid = true;
        State state = State::Idle;
        double dueAt = 0;      // Loading: when the load resolves
        bool willFill = false; // Loading: the drawn result
        double retryAt = -1;   // Idle units that load themselves: next attempt (-1 none)
        bool bannerVisible = false;
        std::vector<AdListener> listeners;
    };

    Unit* find(AdUnit unit);
    const Unit* find(AdUnit unit) const;
    void startLoad(AdUnit handle, Unit& u);
    void finishShow(AdUnit handle, AdOutcome outcome);
    void post(AdUnit handle, const Unit& u, const std::vector<std::string>& names, const std::string& message = "", double amount = 0,
              int code = 0, AdOutcome outcome = AdOutcome::Watched);
    void traceCall(const Unit* u, const char* call, const std::string& detail = "") const;
    // The card's "ad" line ("card_open", "card_close"); written when the returned line ends.
    TraceLine traceScreen(const Unit& u, const char* what, AdOutcome outcome) const;
    bool canFill(const Unit& u) const { return initialised_ && keyValid_ && u.idValid; }
    std::string bannerKey(AdUnit handle) const;
    void updateBanner(AdUnit handle, const Unit& u);

    AdNetworkTraits traits_;
    AdNetworks& hub_;
    std::map<AdUnit, Unit> units_;
    std::vector<AdListener> listeners_; // every event of the network
    AdUnit next_ = 1;
    bool initialised_ = false;
    std::string key_;
    bool keyValid_ = true;
    bool testMode_ = false;
    bool paused_ = false;
};

} // namespace ls
