#include "play/PrefInt.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Preferences.h>

#include <cstdint>
#include <limits>
#include <string>

namespace ls {

int PrefInt::get() const {
    Engine* e = Engine::current();
    if (!e) return absent_;
    return e->prefs().getInt(key_, absent_);
}

void PrefInt::set(int value) const {
    Engine* e = Engine::current();
    if (!e) {
        logWarning(std::string("preference \"") + key_ + "\" not stored: no engine is running");
        return;
    }
    e->prefs().setInt(key_, value);
}

void PrefInt::add(int amount) const {
    const int64_t sum = static_cast<int64_t>(get()) + amount;
    const int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    set(static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum));
}

} // namespace ls
