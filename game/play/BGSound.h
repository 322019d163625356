#pragma once
// Sits on a scene's own music source and switches it on or off by the pause page's music
// switch "isMusic" (1 means music off).
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class AudioSource;

class BGSound : public Component {
public:
    static inline Ref<BGSound> instance;

    Ref<AudioSource> thisAudioSource;

    void awake() override;
    void start() override;
    // Enables the music source while "isMusic" is 0, disables it otherwise.
    void CheckBGSound();
};

} // namespace ls
