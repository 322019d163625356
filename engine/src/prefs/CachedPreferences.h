#pragma once
// A preference store whose reads come from a cache of every value: the in-memory store and the
// file store differ only in how a write is kept.
#include "prefs/PrefValues.h"

namespace ls {

class CachedPreferences : public PreferenceStore {
public:
    bool hasKey(const std::string& key) const override { return values_.has(key); }
    PrefKind kind(const std::string& key) const override { return values_.kind(key); }
    int getInt(const std::string& key, int def) const override { return values_.getInt(key, def); }
    std::string getString(const std::string& key, const std::string& def) const override { return values_.getString(key, def); }
    std::vector<int> getIntArray(const std::string& key) const override { return values_.getIntArray(key); }
    void setInt(const std::string& key, int value) override { write(key, value); }
    void setString(const std::string& key, const std::string& value) override { write(key, value); }
    void setIntArray(const std::string& key, const std::vector<int>& values) override { write(key, values); }

protected:
    // Keeps one write (and updates values_ when it is kept for this run).
    virtual void write(const std::string& key, PrefValue value) = 0;

    PrefValues values_;
};

} // namespace ls
