#pragma once
// Keeps its audio source's pitch at the clock's time scale, so sounds slow down in slow motion.
#include <ls/Audio.h>
#include <ls/Component.h>
#include <ls/Ref.h>

#include <vector>

namespace ls {

class AS_SoundOnHit : public Component {
public:
    Ref<AudioSource> audiosource;
    std::vector<AudioClip> Sounds;

    void awake() override;
    void start() override;
    void update() override;

private:
    void followClock();
};

} // namespace ls
