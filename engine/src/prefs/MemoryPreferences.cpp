/*
 * Traces a preference write before moving the value into the table, since the move may empty it.
 */
#include "prefs/MemoryPreferences.h"

namespace ls {

void MemoryPreferences::write(const std::string& key, PrefValue value) {
    tracePrefWrite(key, value);
    values_.set(key, std::move(value));
}

std::unique_ptr<PreferenceStore> makeMemoryPreferences() { return std::make_unique<MemoryPreferences>(); }

} // namespace ls
