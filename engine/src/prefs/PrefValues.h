#pragma once
// The in-memory table behind both stores: one value per key, the kind follows the last write.
#include <ls/Preferences.h>

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace ls {

// Alternative order matches PrefKind minus one (Int, String, IntArray).
using PrefValue = std::variant<int, std::string, std::vector<int>>;

PrefKind kindOf(const PrefValue& value);
// "int", "string" or "intArray": the kind's name in trace lines and messages.
const char* kindName(PrefKind kind);

class PrefValues {
public:
    bool has(const std::string& key) const { return values_.find(key) != values_.end(); }
    PrefKind kind(const std::string& key) const;
    int getInt(const std::string& key, int def) const;
    std::string getString(const std::string& key, const std::string& def) const;
    std::vector<int> getIntArray(const std::string& key) const;
    // True when key holds exactly value (same kind and contents).
    bool holds(const std::string& key, const PrefValue& value) const;
    void set(const std::string& key, PrefValue value);
    size_t size() const { return values_.size(); }

private:
    std::unordered_map<std::string, PrefValue> values_;
};

// The "pref" trace line of a write; saved is false when it could not be made durable.
void tracePrefWrite(const std::string& key, const PrefValue& value, bool saved);

} // namespace ls
