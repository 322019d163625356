#pragma once
// Audio model: clips (decoded once by the device) and sources.
#include <ls/AudioDevice.h>
#include <ls/Component.h>
#include <ls/TypeRegistry.h>

#include <map>
#include <memory>
#include <string>

namespace ls {

struct AudioClipData {
    std::string name;
    ClipHandle handle = -1;
    double length = 0; // seconds
};
// A shared clip; null = none.
using AudioClip = std::shared_ptr<const AudioClipData>;

class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    bool playOnAwake = false;
    bool mute = false;

    void play();
    void stop();
    bool isPlaying() const;
    // Applies volume/pitch/loop changes to a playing voice.
    void refresh();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    VoiceHandle voice_ = -1;
};

class AudioSystem {
public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}
    void setDevice(AudioDevice* d) { device_ = d; }
    AudioDevice* device() const { return device_; }
    // Loads content/assets/sounds/<name>.wav once; a missing file gives a silent 0.5 s
    // placeholder and a log line.
    AudioClip clip(const std::string& name);
    // A silent placeholder clip of the given length.
    AudioClip silentClip(const std::string& name, double seconds);
    void update(double realDt);

private:
    Engine& engine_;
    AudioDevice* device_ = nullptr;
    std::map<std::string, AudioClip> clips_;
};

// Scene files name clips by asset name.
template <>
struct FieldCodec<AudioClip> {
    static void read(AudioClip& out, const Value& v, FieldContext& ctx);
    static Value write(const AudioClip& c) { return c ? Value(c->name) : Value(); }
};

void registerAudioComponents();

} // namespace ls
