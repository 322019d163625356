#include "tools/levelgen/LayoutDigest.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ls {

namespace {

// The fields the generator sets from measurements; they do not change what the bot meets.
constexpr const char* kTuned[] = {"bullets", "firstStarPoints", "secondStarPoints", "thirdStarPoints", "fP", "sP", "tP"};

void dropTuned(nlohmann::json& object) {
    if (!object.is_object()) return;
    if (auto comps = object.find("components"); comps != object.end() && comps->is_array())
        for (auto& c : *comps)
            if (c.is_object() && c.value("type", "") == "LevelDetails")
                for (const char* k : kTuned) c.erase(k);
}

} // namespace

std::string layoutDigestOf(const std::string& levelJson) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(levelJson);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("bad level JSON: ") + e.what());
    }
    if (doc.is_object() && doc.contains("object")) dropTuned(doc["object"]);
    // nlohmann's default object keeps keys sorted, so key order in the file does not matter.
    const std::string canonical = doc.dump();
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char ch : canonical) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string layoutDigestOfFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return "";
    std::stringstream ss;
    ss << in.rdbuf();
    return layoutDigestOf(ss.str());
}

} // namespace ls
