#include "tools/levelcheck/CheckReport.h"

#include "tools/levelgen/LayoutDigest.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace ls {

std::string formatTable(const std::vector<LevelResult>& results) {
    std::string out;
    char line[256];
    // The column widths here must match those of the row format below, or the headings drift from
    // their values.
    std::snprintf(line, sizeof line, "%-5s  %-9s  %-9s  %-13s  %-13s  %-5s  %8s  %s\n", "level", "env", "completed", "shots/bullets",
                  "points/target", "stars", "seconds", "end");
    out += line;
    for (const LevelResult& r : results) {
        const std::string shots = std::to_string(r.shots) + "/" + std::to_string(r.bullets);
        const std::string points = std::to_string(r.points) + "/" + std::to_string(r.target);
        // A level that failed to load shows its error in place of the bot's outcome.
        const std::string end = r.loadError.empty() ? botEndName(r.end) : "load error: " + r.loadError;
        std::snprintf(line, sizeof line, "%-5d  %-9s  %-9s  %-13s  %-13s  %-5d  %8.1f  %s\n", r.level, r.environment.c_str(),
                      r.completed ? "yes" : "NO", shots.c_str(), points.c_str(), r.stars, r.seconds, end.c_str());
        out += line;
    }
    return out;
}

bool writeMeasurements(const std::string& path, const std::string& levelsDir, const std::vector<LevelResult>& results, std::string& error) {
    namespace fs = std::filesystem;
    using json = nlohmann::ordered_json;
    std::map<int, json> byLevel;
    if (fs::exists(path)) {
        try {
            std::ifstream in(path);
            const json old = json::parse(in);
            for (const auto& l : old.at("levels")) byLevel[l.at("level").get<int>()] = l;
        } catch (const std::exception& e) {
            error = path + ": cannot read the old measurements: " + e.what();
            return false;
        }
    }
    // Level number -> file, for the layout digests.
    std::map<int, std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(levelsDir, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        try {
            std::ifstream in(e.path());
            const json doc = json::parse(in);
            if (doc.contains("level")) files[doc["level"].get<int>()] = e.path().string();
        } catch (const std::exception&) {
        }
    }
    for (const LevelResult& r : results) {
        json l;
        l["level"] = r.level;
        l["layout"] = files.count(r.level) ? layoutDigestOfFile(files[r.level]) : "";
        l["end"] = botEndName(r.end);
        json points = json::array(), shots = json::array();
        for (const BotShot& s : r.shotLog) {
            points.push_back(s.total);
            shots.push_back({{"aim", s.aimedAt}, {"struck", s.struck}, {"points", s.points}, {"blocker", s.blocker}});
        }
        l["points"] = points;
        l["shots"] = shots;
        byLevel[r.level] = l;
    }
    json doc;
    doc["levels"] = json::array();
    for (auto& [n, l] : byLevel) doc["levels"].push_back(l);
    std::ofstream out(path);
    if (!out) {
        error = path + ": cannot write";
        return false;
    }
    out << doc.dump(1) << "\n";
    return static_cast<bool>(out);
}

} // namespace ls
