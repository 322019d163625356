#pragma once
// The audio device of headless runs: plays nothing, but a voice stays "playing" for the clip's
// length divided by its pitch of the real time fed to update(), so game logic that waits for a
// sound to end behaves as with real output. Each play is written to the trace ("sound").
#include <ls/AudioDevice.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace ls {

class HeadlessAudioDevice : public AudioDevice {
public:
    // Pitch is clamped to this range (0 would never end); NaN plays at 1.
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 100.0f;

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

    // For tests and diagnostics.
    const std::string& lastError() const { return lastError_; }
    // Clip seconds played so far in the current pass (0 when stopped or unknown).
    double playedSeconds(VoiceHandle v) const;
    float volume(VoiceHandle v) const;
    // The pitch in use (after clamping) and the looping switch of a voice.
    float pitch(VoiceHandle v) const;
    bool loops(VoiceHandle v) const;
    int liveVoiceCount() const;

private:
    struct Voice {
        bool live = false;
        bool playing = false;
        bool loop = false;
        ClipHandle clip = -1;
        float volume = 1;
        float pitch = 1;
        double played = 0; // clip seconds
    };

    Voice* voice(VoiceHandle v);
    const Voice* voice(VoiceHandle v) const;
    double clipLength(ClipHandle c) const;

    std::vector<double> clips_; // length in seconds, indexed by handle
    std::unordered_map<std::string, ClipHandle> byPath_;
    std::vector<Voice> voices_; // handles are never reused
    std::string lastError_;
};

} // namespace ls
