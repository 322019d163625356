#include <ls/services/SimulatedAdNetwork.h>

#include <ls/services/AdNetworks.h>

#include <ls/Log.h>
#include <ls/Trace.h>

#include <cmath>

namespace ls {

namespace {

// True with probability p; draws only when the result is not already certain, so a profile
// where everything fills (or nothing does) leaves the game's random sequence alone.
bool chance(Random& random, double p) {
    if (p >= 1) return true;
    if (p <= 0) return false;
    return random.value() < p;
}

AdOutcome drawOutcome(Random& random, const AdBehaviour& b) {
    const double total = b.watched + b.skipped + b.failed;
    const int nonZero = (b.watched > 0) + (b.skipped > 0) + (b.failed > 0);
    if (nonZero <= 1 || total <= 0) return b.watched > 0 ? AdOutcome::Watched : b.skipped > 0 ? AdOutcome::Skipped : AdOutcome::Failed;
    const double x = random.value() * total;
    if (x < b.watched) return AdOutcome::Watched;
    if (x < b.watched + b.skipped) return AdOutcome::Skipped;
    return AdOutcome::Failed;
}

std::string rewardCaption(const AdBehaviour& b) {
    std::string amount = Value(b.rewardAmount).dump();
    return "Watch to the end to earn " + amount + " " + b.rewardName;
}

} // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkTraits traits, AdNetworks& hub) : traits_(std::move(traits)), hub_(hub) {}

SimulatedAdNetwork::Unit* SimulatedAdNetwork::find(AdUnit unit) {
    auto it = units_.find(unit);
    return it == units_.end() || it->second.state == State::Destroyed ? nullptr : &it->second;
}

const SimulatedAdNetwork::Unit* SimulatedAdNetwork::find(AdUnit unit) const {
    auto it = units_.find(unit);
    return it == units_.end() || it->second.state == State::Destroyed ? nullptr : &it->second;
}

void SimulatedAdNetwork::traceCall(const Unit* u, const char* call, const std::string& detail) const {
    auto line = trace().event("ad");
    line.str("network", traits_.name);
    if (u) line.str("format", adFormatName(u->format)).str("unit", u->id);
    line.str("call", call);
    if (!detail.empty()) line.str("detail", detail);
}

TraceLine SimulatedAdNetwork::traceScreen(const Unit& u, const char* what, AdOutcome outcome) const {
    TraceLine line = trace().event("ad");
    line.str("network", traits_.name).str("format", adFormatName(u.format)).str("unit", u.id);
    line.str("screen", what).str("outcome", adOutcomeName(outcome));
    return line;
}

void SimulatedAdNetwork::initialise(const std::string& appKey, bool testMode) {
    const std::string problem = traits_.checkKey(appKey);
    const bool first = !initialised_;
    const bool newKey = first || appKey != key_;
    key_ = appKey;
    keyValid_ = problem.empty();
    testMode_ = testMode;
    traceCall(nullptr, "initialise", testMode ? "test mode" : "");
    if (!keyValid_ && newKey) logError(traits_.name + ": " + problem + "; this network will not fill any ad");
    initialised_ = true;
    if (!first) return;
    for (auto& [handle, u] : units_)
        if (u.state == State::Idle && traits_.loadsItself(u.format)) startLoad(handle, u);
}

AdUnit SimulatedAdNetwork::create(AdFormat format, const std::string& unitId) {
    const AdUnit handle = next_++;
    Unit& u = units_[handle];
    u.format = format;
    u.id = unitId;
    const std::string problem = traits_.checkUnit(unitId);
    u.idValid = problem.empty();
    traceCall(&u, "create");
    if (!u.idValid) logError(traits_.name + ": " + problem + "; this " + adFormatName(format) + " will not fill");
    if (initialised_ && traits_.loadsItself(format)) startLoad(handle, u);
    return handle;
}

void SimulatedAdNetwork::subscribe(AdUnit unit, AdListener listener) {
    if (!listener) return;
    if (unit == 0) {
        listeners_.push_back(std::move(listener));
        return;
    }
    if (Unit* u = find(unit)) u->listeners.push_back(std::move(listener));
}

void SimulatedAdNetwork::startLoad(AdUnit handle, Unit& u) {
    (void)handle;
    const AdBehaviour b = hub_.profile().behaviour(traits_.name, u.format, u.id);
    u.state = State::Loading;
    u.retryAt = -1;
    u.dueAt = hub_.now() + b.loadSeconds;
    u.willFill = canFill(u) && chance(hub_.random(), b.fillRate);
}

void SimulatedAdNetwork::load(AdUnit unit, const std::string& unitId) {
    Unit* u = find(unit);
    if (!u) {
        traceCall(nullptr, "load", "no such unit");
        return;
    }
    if (!unitId.empty() && unitId != u->id) {
        u->id = unitId;
        const std::string problem = traits_.checkUnit(unitId);
        u->idValid = problem.empty();
        if (!u->idValid) logError(traits_.name + ": " + problem + "; this " + adFormatName(u->format) + " will not fill");
    }
    if (u->state != State::Idle) {
        traceCall(u, "load", "already loading or loaded");
        return;
    }
    traceCall(u, "load");
    startLoad(unit, *u);
}

bool SimulatedAdNetwork::isReady(AdUnit unit) const {
    const Unit* u = find(unit);
    return u && u->state == State::Ready;
}

std::string SimulatedAdNetwork::bannerKey(AdUnit handle) const { return traits_.name + "#" + std::to_string(handle); }

void SimulatedAdNetwork::updateBanner(AdUnit handle, const Unit& u) {
    if (u.format != AdFormat::Banner) return;
    if (u.bannerVisible && u.state == State::Ready) {
        AdBanner b;
        b.network = traits_.name;
        b.unitId = u.id;
        b.testAd = testMode_;
        b.onClicked = [this, handle] {
            if (const Unit* x = find(handle)) post(handle, *x, traits_.banner.clicked);
        };
        hub_.screen().showBanner(bannerKey(handle), std::move(b));
    } else {
        hub_.screen().hideBanner(bannerKey(handle));
    }
}

bool SimulatedAdNetwork::show(AdUnit unit, const std::string& caption) {
    Unit* u = find(unit);
    if (!u) {
        traceCall(nullptr, "show", "no such unit");
        return false;
    }
    const AdEventSet& ev = traits_.events(u->format);
    if (u->format == AdFormat::Banner) {
        traceCall(u, "show");
        u->bannerVisible = true;
        updateBanner(unit, *u);
        return true;
    }
    if (u->state != State::Ready || hub_.screen().covered()) {
        traceCall(u, "show", u->state != State::Ready ? "not ready" : "another ad is on screen");
        post(unit, *u, ev.showFailed, "No ad ready to show", 0, 509, AdOutcome::Failed);
        return false;
    }
    const AdBehaviour b = hub_.profile().behaviour(traits_.name, u->format, u->id);
    const AdOutcome outcome = drawOutcome(hub_.random(), b);
    traceCall(u, "show", adOutcomeName(outcome));
    if (outcome == AdOutcome::Failed) {
        u->state = State::Idle;
        post(unit, *u, ev.showFailed, "The ad failed to show", 0, b.failCode, AdOutcome::Failed);
        if (traits_.loadsItself(u->format)) startLoad(unit, *u);
        return false;
    }
    AdCard card;
    card.network = traits_.name;
    card.format = u->format;
    card.unitId = u->id;
    card.caption = u->format == AdFormat::Rewarded ? (caption.empty() ? rewardCaption(b) : caption) : "";
    card.testAd = testMode_;
    card.seconds = b.showSeconds;
    card.outcome = outcome;
    card.onClosed = [this, unit, outcome] { finishShow(unit, outcome); };
    card.onClicked = [this, unit] {
        if (const Unit* x = find(unit)) post(unit, *x, traits_.events(x->format).clicked);
    };
    if (!hub_.screen().open(std::move(card))) return false;
    u->state = State::Showing;
    post(unit, *u, ev.opened);
    traceScreen(*u, "card_open", outcome).num("seconds", b.showSeconds);
    return true;
}

void SimulatedAdNetwork::finishShow(AdUnit handle, AdOutcome outcome) {
    auto it = units_.find(handle);
    if (it == units_.end()) return;
    Unit& u = it->second;
    traceScreen(u, "card_close", outcome);
    if (u.state == State::Destroyed) return; // destroyed while on screen: no events
    u.state = State::Idle;
    const AdEventSet& ev = traits_.events(u.format);
    if (outcome == AdOutcome::Watched) {
        post(handle, u, ev.ended);
        if (u.format == AdFormat::Rewarded) {
            const AdBehaviour b = hub_.profile().behaviour(traits_.name, u.format, u.id);
            post(handle, u, ev.rewarded, b.rewardName, b.rewardAmount);
        }
    }
    post(handle, u, ev.closed, "", 0, 0, outcome);
    if (traits_.loadsItself(u.format)) startLoad(handle, u);
}

void SimulatedAdNetwork::hide(AdUnit unit) {
    Unit* u = find(unit);
    if (!u) return;
    traceCall(u, "hide");
    u->bannerVisible = false;
    updateBanner(unit, *u);
}

void SimulatedAdNetwork::destroy(AdUnit unit) {
    Unit* u = find(unit);
    if (!u) return;
    traceCall(u, "destroy");
    u->bannerVisible = false;
    updateBanner(unit, *u);
    u->state = State::Destroyed;
    u->listeners.clear();
}

bool SimulatedAdNetwork::destroyed(AdUnit unit) const {
    auto it = units_.find(unit);
    return it != units_.end() && it->second.state == State::Destroyed;
}

bool SimulatedAdNetwork::bannerShown(AdUnit unit) const {
    const Unit* u = find(unit);
    return u && u->format == AdFormat::Banner && u->bannerVisible && u->state == State::Ready;
}

void SimulatedAdNetwork::onPause(bool paused) {
    paused_ = paused;
    traceCall(nullptr, paused ? "pause" : "resume");
}

void SimulatedAdNetwork::update() {
    const double now = hub_.now() + 1e-9;
    for (auto& [handle, u] : units_) {
        if (u.state == State::Loading && u.dueAt <= now) {
            const AdEventSet& ev = traits_.events(u.format);
            if (u.willFill) {
                u.state = State::Ready;
                post(handle, u, ev.loaded);
                updateBanner(handle, u);
            } else {
                u.state = State::Idle;
                const AdBehaviour b = hub_.profile().behaviour(traits_.name, u.format, u.id);
                std::string why = !initialised_ ? "The network is not initialised"
                                  : !keyValid_  ? "Invalid app key"
                                  : !u.idValid  ? "Invalid ad unit id"
                                                : b.failMessage;
                post(handle, u, ev.loadFailed, why, 0, b.failCode);
                // A unit that keeps itself loaded tries again, unless nothing could change.
                if (traits_.loadsItself(u.format) && canFill(u)) u.retryAt = hub_.now() + b.retrySeconds;
            }
        } else if (u.state == State::Idle && u.retryAt >= 0 && u.retryAt <= now) {
            startLoad(handle, u);
        }
    }
}

void SimulatedAdNetwork::post(AdUnit handle, const Unit& u, const std::vector<std::string>& names, const std::string& message,
                              double amount, int code, AdOutcome outcome) {
    for (const std::string& n : names) {
        AdEvent e;
        e.network = traits_.name;
        e.format = u.format;
        e.unit = handle;
        e.unitId = u.id;
        e.name = n;
        e.message = message;
        e.amount = amount;
        e.code = code;
        e.available = u.state == State::Ready;
        e.outcome = outcome;
        hub_.post(*this, std::move(e));
    }
}

void SimulatedAdNetwork::deliver(const AdEvent& e) {
    {
        auto line = trace().event("ad");
        line.str("network", e.network).str("format", adFormatName(e.format)).str("unit", e.unitId).str("event", e.name);
        if (!e.message.empty()) line.str("message", e.message);
        if (e.amount != 0) line.num("amount", e.amount);
        if (e.name == "availabilityChanged") line.flag("available", e.available);
        if (e.name == "finish" || e.name == "closed") line.str("outcome", adOutcomeName(e.outcome));
    }
    // Listeners may subscribe, load or destroy while they run: work on copies.
    std::vector<AdListener> own;
    if (Unit* u = find(e.unit)) own = u->listeners;
    const std::vector<AdListener> all = listeners_;
    for (const AdListener& l : own) l(e);
    for (const AdListener& l : all) l(e);
}

} // namespace ls
