#include <ls/services/HeadlessAnalytics.h>

#include <ls/JsonString.h>

#include <ls/Log.h>
#include <ls/Trace.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ls {

HeadlessAnalytics::HeadlessAnalytics(std::string dataDir) : dataDir_(std::move(dataDir)) {}

std::string HeadlessAnalytics::filePath() const {
    if (dataDir_.empty()) return {};
    return (std::filesystem::path(dataDir_) / "analytics.jsonl").string();
}

void HeadlessAnalytics::record(ProgressionStatus status, const std::string& part1, const std::string& part2) {
    const char* name = progressionStatusName(status);
    {
        auto line = trace().event("analytics");
        line.str("status", name).str("part1", part1);
        if (!part2.empty()) line.str("part2", part2);
    }
    if (dataDir_.empty()) return;

    std::string json = "{\"status\":";
    appendJsonString(json, name);
    json += ",\"part1\":";
    appendJsonString(json, part1);
    if (!part2.empty()) {
        json += ",\"part2\":";
        appendJsonString(json, part2);
    }
    json += "}\n";
    append(json);
}

void HeadlessAnalytics::append(const std::string& line) const {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        logError("analytics: cannot create " + dataDir_ + ": " + ec.message());
        return;
    }
    const std::string path = filePath();
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        logError("analytics: cannot open " + path + ": " + std::generic_category().message(errno));
        return;
    }
    const bool wrote = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) logError("analytics: cannot write " + path + ": " + std::generic_category().message(errno));
}

} // namespace ls
