// Scenario files: any document is a scenario or an error naming the file and the place, and
// what is accepted stays in the ranges the runner relies on.
#include "Scenario.h"

#include <ls/Content.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ls::Value doc;
    try {
        doc = ls::parseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const ls::ContentError&) {
        return 0;
    }
    ls::Scenario s;
    std::string error;
    if (!ls::readScenario(doc, "fuzz.json", s, error)) {
        if (error.rfind("fuzz.json: ", 0) != 0) std::abort();
        return 0;
    }
    if (s.seconds && !(*s.seconds > 0 && *s.seconds <= ls::kMaxScenarioSeconds)) std::abort();
    if (!(s.step >= ls::kMinScenarioStep && s.step <= 1)) std::abort();
    for (const auto& in : s.inputs)
        if (!(in.at >= 0 && in.at <= ls::kMaxScenarioSeconds) || !std::isfinite(in.position.x) || !std::isfinite(in.position.y))
            std::abort();
    for (const auto& x : s.expect)
        if (x.atLeast < 0) std::abort();
    return 0;
}
