#pragma once
// Small helpers for engine tests: an engine, a component that records its callbacks.
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/TypeRegistry.h>

#include <string>
#include <vector>

namespace lstest {

using Log = std::vector<std::string>;

// Records "<name>.<hook>" for each callback.
class Recorder : public ls::Component {
public:
    Recorder() = default;
    Recorder(Log* l, std::string t) : log(l), tag(std::move(t)) {}
    Log* log = nullptr;
    std::string tag;
    void put(const char* hook) {
        // A recorder built without a log, such as one loaded from JSON with just a tag, stays
        // silent.
        if (log) log->push_back(tag + "." + hook);
    }
    void awake() override { put("awake"); }
    void onEnable() override { put("onEnable"); }
    void start() override { put("start"); }
    void fixedUpdate() override { put("fixedUpdate"); }
    void update() override { put("update"); }
    void lateUpdate() override { put("lateUpdate"); }
    void onDisable() override { put("onDisable"); }
    void onDestroy() override { put("onDestroy"); }
    void Ping() { put("Ping"); }
};

// Recorder::Ping called by name from the tests' delayed calls and tween completions.
inline const ls::OpName<Recorder> kPing{"Ping"};

inline Recorder& addRecorder(ls::SceneObject* o, Log& log, const std::string& tag) { return o->addComponent<Recorder>(&log, tag); }

inline void registerTestTypes() {
    ls::registerEngineComponents();
    ls::registry().add<Recorder>("Recorder").field("tag", &Recorder::tag).op("Ping", &Recorder::Ping);
}

// Runs frames of 1/60 s for the given real seconds.
inline void runSeconds(ls::Engine& e, double seconds, double step = 1.0 / 60.0) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s at 1/60 gives 30 even if the division lands
    // slightly below.
    const int n = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < n; ++i) e.frame(step);
}

// Keeps log order and duplicates. The leading dot in a suffix such as ".awake" ties the match to
// the whole hook name.
inline std::vector<std::string> only(const Log& log, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(l);
    return out;
}

} // namespace lstest
