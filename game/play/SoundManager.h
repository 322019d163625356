#pragma once
// The per-scene sound service: indexed effects from a pool of 25 sources (at most 25 at once;
// more are dropped), and one looping background source. Its switches "music" and "sound" are
// 1 for on and read 1 while absent.
#include "play/PrefInt.h"

#include <ls/Audio.h>
#include <ls/Component.h>
#include <ls/Ref.h>

#include <vector>

namespace ls {

class SoundManager : public Component {
public:
    static constexpr int kEffectSources = 25;

    static inline Ref<SoundManager> instance; // the service found last
    static inline int storeBgSoundIndex = 0;  // background clip started last; lives for the process
    static inline const PrefInt SetMusic{"music", 1};
    static inline const PrefInt SetSound{"sound", 1};

    // The scene's service: the one found last while it lives, else the one in the loaded scenes.
    static SoundManager* Instance();

    Ref<AudioSource> myBgSrc;
    std::vector<Ref<AudioSource>> myOtherSrc;
    std::vector<AudioClip> bgSoundClips;
    std::vector<AudioClip> otherSoundsClips;
    bool stopBgSound = false;

    void awake() override;
    void update() override;

    void PlaySound(int _index);
    void PlayBgSound(int _index);
    void StopBgSound();
    // Flips "music" and restarts (or keeps stopped) the stored background clip.
    void CheckMusic();
    // Flips "sound"; effects already sounding play out.
    void CheckSound();
};

void registerSoundComponents();

} // namespace ls
