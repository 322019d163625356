#pragma once
// Progression events for play analytics: a level (part1, optionally a sub-part part2) was
// started, completed or failed.
#include <string>

namespace ls {

enum class ProgressionStatus : int { Start, Complete, Fail };

// "start", "complete", "fail".
const char* progressionStatusName(ProgressionStatus status);

class Analytics {
public:
    virtual ~Analytics() = default;
    void progression(ProgressionStatus status, const std::string& part1, const std::string& part2 = "") { record(status, part1, part2); }

protected:
    // part2 is empty when the event has none.
    virtual void record(ProgressionStatus status, const std::string& part1, const std::string& part2) = 0;
};

} // namespace ls
