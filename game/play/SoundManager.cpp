#include "play/SoundManager.h"

#include "play/BGSound.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/TypeRegistry.h>

#include <string>

namespace ls {

SoundManager* SoundManager::Instance() {
    if (SoundManager* s = instance.get(); s && !s->destroyed()) return s;
    instance = nullptr;
    if (Engine* e = Engine::current()) {
        const auto found = e->findAll<SoundManager>();
        if (!found.empty()) instance = found.front();
    }
    return instance.get();
}

void SoundManager::awake() {
    SceneObject* bg = engine().createObject("MyAudioSource", &object());
    AudioSource& src = bg->addComponent<AudioSource>();
    src.loop = true;
    src.volume = 0.5f;
    myBgSrc = src;
    myOtherSrc.clear();
    for (int i = 0; i < kEffectSources; ++i) {
        SceneObject* o = engine().createObject("MyOtherSrc", &object());
        myOtherSrc.push_back(&o->addComponent<AudioSource>());
        o->setActive(false);
    }
}

void SoundManager::update() {
    for (const Ref<AudioSource>& r : myOtherSrc)
        if (AudioSource* s = r.get(); s && s->object().activeSelf() && !s->isPlaying()) s->object().setActive(false);
}

void SoundManager::PlaySound(int _index) {
    if (SetSound == 0) return;
    if (_index < 0 || _index >= static_cast<int>(otherSoundsClips.size())) {
        logError("SoundManager: no effect " + std::to_string(_index) + " (the list holds " + std::to_string(otherSoundsClips.size()) + ")");
        return;
    }
    for (const Ref<AudioSource>& r : myOtherSrc) {
        AudioSource* s = r.get();
        if (!s || s->object().activeSelf()) continue;
        s->object().setActive(true);
        s->clip = otherSoundsClips[static_cast<size_t>(_index)];
        s->play();
        return;
    }
    // Every source is busy: the effect is dropped.
}

void SoundManager::PlayBgSound(int _index) {
    AudioSource* bg = myBgSrc.get();
    if (!bg) return;
    if (bg->isPlaying()) bg->stop();
    if (SetMusic == 0 || stopBgSound) return;
    if (_index < 0 || _index >= static_cast<int>(bgSoundClips.size())) {
        logError("SoundManager: no background clip " + std::to_string(_index) + " (the list holds " + std::to_string(bgSoundClips.size()) +
                 ")");
        return;
    }
    bg->clip = bgSoundClips[static_cast<size_t>(_index)];
    bg->play();
    storeBgSoundIndex = _index;
}

void SoundManager::StopBgSound() {
    stopBgSound = true;
    PlayBgSound(storeBgSoundIndex);
    stopBgSound = false;
}

void SoundManager::CheckMusic() {
    SetMusic = SetMusic == 1 ? 0 : 1;
    PlayBgSound(storeBgSoundIndex);
}

void SoundManager::CheckSound() { SetSound = SetSound == 1 ? 0 : 1; }

void registerSoundComponents() {
    auto& r = registry();
    r.add<SoundManager>("SoundManager")
        .field("bgSoundClips", &SoundManager::bgSoundClips)
        .field("otherSoundsClips", &SoundManager::otherSoundsClips)
        .field("stopBgSound", &SoundManager::stopBgSound)
        .op("PlaySound", &SoundManager::PlaySound)
        .op("PlayBgSound", &SoundManager::PlayBgSound)
        .op("StopBgSound", &SoundManager::StopBgSound)
        .op("CheckMusic", &SoundManager::CheckMusic)
        .op("CheckSound", &SoundManager::CheckSound);
    r.add<BGSound>("BGSound").field("thisAudioSource", &BGSound::thisAudioSource).op("CheckBGSound", &BGSound::CheckBGSound);
}

} // namespace ls
