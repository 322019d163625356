#pragma once
// The engine's audio device on OpenAL Soft: clips are AL buffers decoded once from WAV files
// (by path), voices are AL sources made on demand and reused. Works with ALSOFT_DRIVERS=null,
// which plays silently in real time.
#include <ls/AudioDevice.h>

#include <memory>
#include <string>

namespace ls {

class OpenAlAudioDevice final : public AudioDevice {
public:
    // Null with the reason when no output device opens; the game then runs silent.
    static std::unique_ptr<OpenAlAudioDevice> open(std::string& error);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    ClipInfo loadClip(const std::string& path) override;
    ClipInfo makeSilentClip(double lengthSeconds) override;
    VoiceHandle createVoice() override;
    void destroyVoice(VoiceHandle v) override;
    void play(VoiceHandle v, ClipHandle clip, bool loop, float volume, float pitch) override;
    void stop(VoiceHandle v) override;
    void setVolume(VoiceHandle v, float volume) override;
    void setPitch(VoiceHandle v, float pitch) override;
    void setLoop(VoiceHandle v, bool loop) override;
    bool isPlaying(VoiceHandle v) const override;
    void update(double realDeltaSeconds) override;

    // The name of the opened output device.
    std::string deviceName() const;
    // AL sources made so far (voices reuse them).
    int sourceCount() const;

private:
    struct Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace ls
