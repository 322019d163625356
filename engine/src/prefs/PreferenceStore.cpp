#include <ls/Preferences.h>

namespace ls {

void PreferenceStore::onCannotSave(std::function<void(const std::string& why)> f) {
    onCannotSave_ = std::move(f);
    told_ = false;
    if (!cannotSave_.empty() && onCannotSave_) {
        told_ = true;
        onCannotSave_(cannotSave_);
    }
}

void PreferenceStore::cannotSave(const std::string& why) {
    if (cannotSave_.empty()) cannotSave_ = why;
    if (told_ || !onCannotSave_) return;
    told_ = true;
    onCannotSave_(cannotSave_);
}

} // namespace ls
