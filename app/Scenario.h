#pragma once
// Headless scenarios: preferences to preset, the scene to open, virtual seconds to run, a seed,
// timed inputs, and trace events expected by the end. Format: docs/running.md.
#include <ls/InputSource.h>
#include <ls/Math.h>
#include <ls/Trace.h>
#include <ls/Value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ls {

class Engine;

struct ScenarioStep {
    enum class Type : int { Down, Move, Up, Tap, Back, Click, Show, Pause, Resume } type = Type::Down;
    double at = 0;      // real (virtual) seconds since the start
    Vec2 position{0};   // pixels from the bottom-left
    std::string object; // Click: path of the UI object; Show: path of the object to activate
};

struct ScenarioExpect {
    std::string kind;
    Value fields = Value::object(); // each must equal the event's field
    int atLeast = 1;
};

struct Scenario {
    std::string file;
    std::string scene;
    std::optional<double> seconds;
    std::optional<uint64_t> seed;
    double step = 1.0 / 60.0;
    Value prefs = Value::object();        // key -> int | string | [int...]
    std::optional<std::string> configUrl; // the configuration document's address
    bool online = true;                   // what reachability answers during the run
    // The packages the installed-app test finds, in place of content/promo/installed-apps.json.
    std::optional<std::vector<std::string>> installedApps;
    std::vector<ScenarioStep> inputs;
    std::vector<ScenarioExpect> expect;
    // Ad-network behaviour on top of content/ads/networks.json: a profile name or file
    // (a string), or a profile layer of its own (an object); null for none.
    Value ads;
};

// What a scenario (and the command line) may ask for: a million seconds (eleven days) at most,
// frames of at least a millisecond, seeds a JSON number holds exactly, pointers near the screen.
constexpr double kMaxScenarioSeconds = 1000000;
constexpr double kMinScenarioStep = 0.001;
constexpr double kMaxExactInteger = 9007199254740992.0; // 2^53
constexpr double kMaxPointerPixels = 100000;

// false with a message naming the file, the place and the reason.
bool loadScenario(const std::string& path, Scenario& out, std::string& error);
// The same for a document already parsed (file names it in messages).
bool readScenario(const Value& doc, const std::string& file, Scenario& out, std::string& error);

// Plays a scenario's inputs into the engine through the normal input path.
class ScenarioInputSource : public InputSource {
public:
    ScenarioInputSource(Engine& engine, std::vector<ScenarioStep> steps);
    void poll(InputFrame& frame) override;
    bool finished() const { return next_ >= steps_.size(); }

private:
    Engine& engine_;
    std::vector<ScenarioStep> steps_;
    size_t next_ = 0;
};

// Checks the expectations against recorded events; returns the unmet ones as text.
std::vector<std::string> checkExpectations(const std::vector<ScenarioExpect>& expect, const std::vector<TraceEvent>& events);

} // namespace ls
