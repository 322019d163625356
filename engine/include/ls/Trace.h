#pragma once
// The JSON-lines trace: one object per event a person or a network would notice. Each line
// carries the kind, the frame number, game time and real time, then the event's own fields.
//   trace().event("toast").str("text", "Added 2 Arrows.");
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ls {

struct TraceField {
    std::string key;
    std::variant<int64_t, double, bool, std::string> value;
};

struct TraceEvent {
    std::string kind;
    int64_t frame = 0;
    double time = 0;     // game seconds
    double realTime = 0; // real seconds since start (virtual when headless)
    std::vector<TraceField> fields;

    // Field lookup for tests; empty string / 0 when absent.
    std::string str(const std::string& key) const;
    double num(const std::string& key) const;
    bool has(const std::string& key) const;
    std::string toJson() const;
};

class Engine;
class Trace;

// Builds one event and hands it to the trace when it goes out of scope.
class TraceLine {
public:
    TraceLine(Trace* trace, std::string kind);
    TraceLine(TraceLine&& other) noexcept;
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;
    ~TraceLine();
    TraceLine& str(const std::string& key, const std::string& value);
    TraceLine& num(const std::string& key, double value);
    TraceLine& integer(const std::string& key, int64_t value);
    TraceLine& flag(const std::string& key, bool value);
    // (A field named like a key of the line itself, "kind", "frame", "t" or "rt", is left out
    // with an error line.)

private:
    template <class V>
    TraceLine& add(const std::string& key, V value);

    Trace* trace_;
    TraceEvent event_;
};

class Trace {
public:
    Trace();
    ~Trace();
    // Opens the JSON-lines file; false (and a log line) when it cannot be written.
    bool openFile(const std::string& path);
    void close();
    // Keeps every event in memory as well (tests and the run summary).
    void setRecording(bool on) { recording_ = on; }
    const std::vector<TraceEvent>& recorded() const { return recorded_; }
    void clearRecorded() { recorded_.clear(); }
    std::vector<TraceEvent> ofKind(const std::string& kind) const;
    // Stamp source: frame, game time and real time of "now".
    void setClock(std::function<void(int64_t&, double&, double&)> clock) { clock_ = std::move(clock); }
    // Stamps events with this engine's frame count, game time and real time.
    void stampWith(const Engine& engine);

    TraceLine event(const std::string& kind) { return TraceLine(this, kind); }
    void emit(TraceEvent ev);

private:
    struct File;
    std::unique_ptr<File> file_;
    bool recording_ = false;
    std::vector<TraceEvent> recorded_;
    std::function<void(int64_t&, double&, double&)> clock_;
};

// The process-wide trace the engine, services and game write to.
Trace& trace();

} // namespace ls
