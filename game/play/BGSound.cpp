#include "play/BGSound.h"

#include <ls/Audio.h>
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>

namespace ls {

void BGSound::awake() { instance = this; }

void BGSound::start() {
    thisAudioSource = getComponent<AudioSource>();
    CheckBGSound();
}

void BGSound::CheckBGSound() {
    AudioSource* src = thisAudioSource.get();
    if (!src) {
        logWarning("BGSound: " + object().path() + " has no music source");
        return;
    }
    src->setEnabled(engine().prefs().getInt("isMusic", 0) == 0);
}

} // namespace ls
