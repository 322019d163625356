#pragma once
// A preference store with no file: the same reads and writes, gone when the run ends.
#include "prefs/CachedPreferences.h"

namespace ls {

class MemoryPreferences final : public CachedPreferences {
public:
    int failedWrites() const override { return 0; }

private:
    void write(const std::string& key, PrefValue value) override;
};

} // namespace ls
