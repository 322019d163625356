// Content JSON: any bytes give a Value or a ContentError, never a crash, a hang or a sanitizer
// report; what parses dumps to text that parses again with the same shape.
#include <ls/Content.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Same types and sizes all the way down (numbers may round in the text form).
bool sameShape(const ls::Value& a, const ls::Value& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.isString() && a.asString() != b.asString()) return false;
    if (a.isArray())
        for (size_t i = 0; i < a.items().size(); ++i)
            if (!sameShape(a.items()[i], b.items()[i])) return false;
    if (a.isObject())
        for (size_t i = 0; i < a.members().size(); ++i)
            if (a.members()[i].first != b.members()[i].first || !sameShape(a.members()[i].second, b.members()[i].second)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ls::Value v;
    try {
        v = ls::parseJson(text, "fuzz.json");
    } catch (const ls::ContentError&) {
        return 0;
    }
    const ls::Value again = ls::parseJson(v.dump(), "dump.json");
    if (!sameShape(v, again)) std::abort();
    return 0;
}
