#pragma once
// A preference store with no file: the same reads and writes, gone when the run ends.
#include "prefs/CachedPreferences.h"

namespace ls {

class MemoryPreferences final : public CachedPreferences {
public:
    MemoryPreferences() = default;
    // A store standing in for a file that could not be opened: every write counts as failed
    // and is traced as not saved; why is the short reason for the player.
    explicit MemoryPreferences(std::string unsavedBecause);

    int failedWrites() const override { return failedWrites_; }

private:
    void write(const std::string& key, PrefValue value) override;

    bool standIn_ = false;
    int failedWrites_ = 0;
};

} // namespace ls
