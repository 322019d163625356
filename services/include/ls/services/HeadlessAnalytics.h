#pragma once
// Records progression events in the trace ("analytics" with "status", "part1" and, when not
// empty, "part2"). With a data folder it also appends each event as one JSON object per line to
// <dataDir>/analytics.jsonl, creating the folder; a failed write is logged, never thrown.
#include <ls/services/Analytics.h>

namespace ls {

class HeadlessAnalytics : public Analytics {
public:
    // Empty dataDir: trace only.
    explicit HeadlessAnalytics(std::string dataDir = "");
    // The file events go to; empty without a data folder.
    std::string filePath() const;

protected:
    void record(ProgressionStatus status, const std::string& part1, const std::string& part2) override;

private:
    void append(const std::string& line) const;
    std::string dataDir_;
};

} // namespace ls
