#pragma once
// The sound output the engine's audio sources play through. The SDL backend implements it
// with OpenAL; the headless device plays nothing but keeps each voice "playing" for the
// clip's length divided by its pitch, advanced by the frame's real time.
#include <cstdint>
#include <string>

namespace ls {

using ClipHandle = int32_t;  // < 0: invalid
using VoiceHandle = int32_t; // < 0: invalid

struct ClipInfo {
    ClipHandle handle = -1;
    double lengthSeconds = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Decodes a WAV file once; handle -1 when it cannot be read.
    virtual ClipInfo loadClip(const std::string& path) = 0;
    // A clip of silence of the given length (placeholders and tests).
    virtual ClipInfo makeSilentClip(double lengthSeconds) = 0;
    virtual VoiceHandle createVoice() = 0;
    virtual void destroyVoice(VoiceHandle v) = 0;
    virtual void play(VoiceHandle v, ClipHandle clip, bool loop, float volume, float pitch) = 0;
    virtual void stop(VoiceHandle v) = 0;
    virtual void setVolume(VoiceHandle v, float volume) = 0;
    virtual void setPitch(VoiceHandle v, float pitch) = 0;
    virtual void setLoop(VoiceHandle v, bool loop) = 0;
    virtual bool isPlaying(VoiceHandle v) const = 0;
    // Called once per frame with the frame's real seconds.
    virtual void update(double realDeltaSeconds) = 0;
};

} // namespace ls
