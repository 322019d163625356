#include "prefs/MemoryPreferences.h"

namespace ls {

MemoryPreferences::MemoryPreferences(std::string unsavedBecause) : standIn_(true) { cannotSave(unsavedBecause); }

void MemoryPreferences::write(const std::string& key, PrefValue value) {
    if (standIn_) ++failedWrites_;
    tracePrefWrite(key, value, !standIn_);
    values_.set(key, std::move(value));
}

std::unique_ptr<PreferenceStore> makeMemoryPreferences() { return std::make_unique<MemoryPreferences>(); }

} // namespace ls
