#pragma once
// A preference store with no file: the same reads and writes, gone when the run ends.
#include "prefs/PrefValues.h"

namespace ls {

class MemoryPreferences final : public PreferenceStore {
public:
    MemoryPreferences() = default;
    // A store standing in for a file that could not be opened: every write counts as failed
    // and is traced as not saved; why is the short reason for the player.
    explicit MemoryPreferences(std::string unsavedBecause);

    bool hasKey(const std::string& key) const override { return values_.has(key); }
    PrefKind kind(const std::string& key) const override { return values_.kind(key); }
    int getInt(const std::string& key, int def) const override { return values_.getInt(key, def); }
    std::string getString(const std::string& key, const std::string& def) const override {
        return values_.getString(key, def);
    }
    std::vector<int> getIntArray(const std::string& key) const override { return values_.getIntArray(key); }
    void setInt(const std::string& key, int value) override { write(key, value); }
    void setString(const std::string& key, const std::string& value) override { write(key, value); }
    void setIntArray(const std::string& key, const std::vector<int>& values) override { write(key, values); }
    int failedWrites() const override { return failedWrites_; }

private:
    void write(const std::string& key, PrefValue value);

    PrefValues values_;
    bool standIn_ = false;
    int failedWrites_ = 0;
};

} // namespace ls
