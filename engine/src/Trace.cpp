#include <ls/Log.h>
#include <ls/Trace.h>

#include <ls/Engine.h>
#include <ls/JsonString.h>

#include <cmath>
#include <cstdio>

namespace ls {
namespace {

void appendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out += buf;
}

} // namespace

// Returns an empty string both for a missing key and for a value that is not text; has() tells a
// missing key apart.
std::string TraceEvent::str(const std::string& key) const {
    for (const auto& f : fields)
        if (f.key == key) {
            if (auto* s = std::get_if<std::string>(&f.value)) return *s;
            return {};
        }
    return {};
}

// Integers and flags are converted, true giving 1. A missing key and a text value both end in 0.
double TraceEvent::num(const std::string& key) const {
    for (const auto& f : fields)
        if (f.key == key) {
            if (auto* i = std::get_if<int64_t>(&f.value)) return static_cast<double>(*i);
            if (auto* d = std::get_if<double>(&f.value)) return *d;
            if (auto* b = std::get_if<bool>(&f.value)) return *b ? 1 : 0;
        }
    return 0;
}

bool TraceEvent::has(const std::string& key) const {
    for (const auto& f : fields)
        if (f.key == key) return true;
    return false;
}

std::string TraceEvent::toJson() const {
    std::string out = "{\"kind\":";
    appendJsonString(out, kind);
    out += ",\"frame\":" + std::to_string(frame) + ",\"t\":";
    appendNumber(out, time);
    out += ",\"rt\":";
    appendNumber(out, realTime);
    for (const auto& f : fields) {
        out += ',';
        appendJsonString(out, f.key);
        out += ':';
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) appendJsonString(out, v);
                else if constexpr (std::is_same_v<T, bool>) out += v ? "true" : "false";
                else if constexpr (std::is_same_v<T, int64_t>) out += std::to_string(v);
                else appendNumber(out, v);
            },
            f.value);
    }
    out += '}';
    return out;
}

TraceLine::TraceLine(Trace* trace, std::string kind) : trace_(trace) { event_.kind = std::move(kind); }
TraceLine::TraceLine(TraceLine&& other) noexcept : trace_(other.trace_), event_(std::move(other.event_)) { other.trace_ = nullptr; }
TraceLine::~TraceLine() {
    if (trace_) trace_->emit(std::move(event_));
}
// The keys every line starts with; a field of the same name would make a JSON reader keep only
// one of the two.
static bool isLineKey(const std::string& key) { return key == "kind" || key == "frame" || key == "t" || key == "rt"; }

template <class V>
TraceLine& TraceLine::add(const std::string& key, V value) {
    if (isLineKey(key)) {
        logError("trace: the \"" + event_.kind + "\" line cannot carry a field named \"" + key + "\"; left out");
        return *this;
    }
    event_.fields.push_back({key, std::move(value)});
    return *this;
}

TraceLine& TraceLine::str(const std::string& key, const std::string& value) { return add(key, value); }
TraceLine& TraceLine::num(const std::string& key, double value) { return add(key, value); }
TraceLine& TraceLine::integer(const std::string& key, int64_t value) { return add(key, value); }
TraceLine& TraceLine::flag(const std::string& key, bool value) { return add(key, value); }

struct Trace::File {
    std::FILE* f = nullptr;
    ~File() {
        if (f) std::fclose(f);
    }
};

Trace::Trace() = default;
Trace::~Trace() = default;

bool Trace::openFile(const std::string& path) {
    auto file = std::make_unique<File>();
    file->f = std::fopen(path.c_str(), "w");
    if (!file->f) {
        logError("trace: cannot write " + path);
        return false;
    }
    // The old file is closed only once the new one has opened, so a failed open leaves the current
    // output in place.
    file_ = std::move(file);
    return true;
}

void Trace::close() { file_.reset(); }

std::vector<TraceEvent> Trace::ofKind(const std::string& kind) const {
    std::vector<TraceEvent> out;
    for (const auto& e : recorded_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

void Trace::emit(TraceEvent ev) {
    // Overwrites the event's time fields. Without a clock they keep what the event came with.
    if (clock_) clock_(ev.frame, ev.time, ev.realTime);
    if (file_ && file_->f) {
        std::string line = ev.toJson();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file_->f);
        // Flushing each line lets a reader follow the file live and keeps earlier lines if the
        // process crashes.
        std::fflush(file_->f);
    }
    // Comes last because the move empties the event that the file output reads.
    if (recording_) recorded_.push_back(std::move(ev));
}

Trace& trace() {
    static Trace t;
    return t;
}

// The clock holds a reference, so the engine must outlive every later emit that uses it.
void Trace::stampWith(const Engine& engine) {
    setClock([&engine](int64_t& f, double& t, double& rt) {
        f = engine.time().frameCount;
        t = engine.time().time;
        rt = engine.time().realTime;
    });
}

} // namespace ls
