#include "prefs/PrefValues.h"

#include <ls/Trace.h>

namespace ls {

static_assert(static_cast<int>(PrefKind::Int) == 1 && static_cast<int>(PrefKind::String) == 2 && static_cast<int>(PrefKind::IntArray) == 3);

// The variant's index starts at zero: a string has index 1 and gives 2, which is PrefKind::String.
PrefKind kindOf(const PrefValue& value) { return static_cast<PrefKind>(value.index() + 1); }

const char* kindName(PrefKind kind) {
    switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::String: return "string";
    case PrefKind::IntArray: return "intArray";
    case PrefKind::None: break;
    }
    return "none";
}

PrefKind PrefValues::kind(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? PrefKind::None : kindOf(it->second);
}

int PrefValues::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // get_if gives null when the entry holds another type, so an int read of a stored string
    // returns def.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

std::string PrefValues::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

std::vector<int> PrefValues::getIntArray(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::vector<int>* v = std::get_if<std::vector<int>>(&it->second);
    return v ? *v : std::vector<int>{};
}

bool PrefValues::holds(const std::string& key, const PrefValue& value) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second == value;
}

void PrefValues::set(const std::string& key, PrefValue value) { values_.insert_or_assign(key, std::move(value)); }

void tracePrefWrite(const std::string& key, const PrefValue& value, bool saved) {
    auto line = trace().event("pref");
    line.str("key", key).str("type", kindName(kindOf(value)));
    if (const int* i = std::get_if<int>(&value)) line.integer("value", *i);
    else if (const std::string* s = std::get_if<std::string>(&value)) line.str("value", *s);
    else line.integer("count", static_cast<int64_t>(std::get<std::vector<int>>(value).size()));
    line.flag("saved", saved);
}

} // namespace ls
