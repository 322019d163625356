#include "shooting/AS_SoundOnHit.h"

#include <ls/Engine.h>

namespace ls {

void AS_SoundOnHit::awake() {
    if (!audiosource) audiosource = getComponent<AudioSource>();
}

void AS_SoundOnHit::start() { followClock(); }

void AS_SoundOnHit::update() { followClock(); }

void AS_SoundOnHit::followClock() {
    AudioSource* src = audiosource.get();
    // An empty Sounds list leaves the pitch untouched.
    if (!src || Sounds.empty()) return;
    src->pitch = engine().time().timeScale();
    src->refresh();
}

} // namespace ls
