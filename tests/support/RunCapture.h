#pragma once
// From begin to end (or the capture's end of life): trace events are recorded and stamped with
// the engine's clock, and error lines are collected (stderr shows only errors). end puts back
// the previous log sink and levels and drops the recorded events.
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Trace.h>

#include <string>
#include <vector>

namespace testsupport {

class RunCapture {
public:
    RunCapture() = default;
    ~RunCapture() { end(); }
    RunCapture(const RunCapture&) = delete;
    RunCapture& operator=(const RunCapture&) = delete;

    void begin(const ls::Engine& engine) {
        ls::Trace& tr = ls::trace();
        tr.setRecording(true);
        tr.clearRecorded();
        tr.stampWith(engine);
        previous_ = ls::setLogSink([this](ls::LogLevel l, const std::string& m) {
            if (l == ls::LogLevel::Error) errors.push_back(m);
        });
        ls::setLogStderrLevel(ls::LogLevel::Error);
        active_ = true;
    }
    void end() {
        if (!active_) return;
        active_ = false;
        ls::setLogSink(previous_);
        ls::setLogStderrLevel(ls::LogLevel::Info);
        ls::trace().setClock(nullptr);
        ls::trace().clearRecorded();
    }

    std::vector<std::string> errors; // error lines logged since begin

private:
    ls::LogSink previous_;
    bool active_ = false;
};

} // namespace testsupport
