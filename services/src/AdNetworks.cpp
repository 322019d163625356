#include <ls/services/AdNetworks.h>

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Trace.h>

#include <cmath>

namespace ls {

AdNetworks::AdNetworks() : profile_({kAdMob, kLumo, kIronSource}) {
    networks_.push_back(std::make_unique<SimulatedAdNetwork>(AdNetworkTraits::admob(), *this));
    networks_.push_back(std::make_unique<SimulatedAdNetwork>(AdNetworkTraits::lumo(), *this));
    networks_.push_back(std::make_unique<SimulatedAdNetwork>(AdNetworkTraits::ironSource(), *this));
}

SimulatedAdNetwork* AdNetworks::find(const std::string& name) {
    for (auto& n : networks_)
        if (n->name() == name) return n.get();
    return nullptr;
}

void AdNetworks::loadProfile(const std::string& path) { profile_.push(loadJsonFile(path), path); }

void AdNetworks::attach(Engine& engine) {
    setRandom(&engine.random());
    Engine* e = &engine;
    setCoverHook([e](bool on) { e->setCovered(on); });
}

void AdNetworks::post(SimulatedAdNetwork& from, AdEvent event) { queue_.push_back({&from, std::move(event)}); }

void AdNetworks::cover(bool on) {
    if (on == covering_) return;
    covering_ = on;
    if (coverHook_) coverHook_(on);
}

void AdNetworks::update(double realDeltaSeconds) {
    const double dt = realDeltaSeconds > 0 && std::isfinite(realDeltaSeconds) ? realDeltaSeconds : 0;
    now_ += dt;
    // A card put up since the last update covers the game from now on; the frame time that
    // went by before the show does not count towards it.
    bool closed = false;
    if (screen_.present()) {
        cover(true);
        closed = screen_.advance(0);
    } else {
        closed = screen_.advance(dt);
    }
    for (auto& n : networks_) n->update();
    // Events queued while these run wait for the next update.
    std::vector<Posted> batch;
    batch.swap(queue_);
    for (Posted& p : batch) p.from->deliver(p.event);
    if (closed && !screen_.covered()) cover(false);
}

} // namespace ls
