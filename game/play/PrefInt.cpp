#include "play/PrefInt.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Preferences.h>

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

} // namespace ls
