#include <ls/Audio.h>
#include <ls/Engine.h>
#include <ls/Files.h>
#include <ls/Log.h>
#include <ls/Trace.h>

#include <filesystem>

namespace ls {

void AudioSource::play() {
    AudioDevice* d = engine().audio().device();
    if (!d || !clip || clip->handle < 0) return;
    if (voice_ < 0) voice_ = d->createVoice();
    if (voice_ < 0) return;
    d->play(voice_, clip->handle, loop, mute ? 0.0f : volume, pitch);
    trace()
        .event("sound")
        .str("clip", clip->name)
        .str("object", object().path())
        .integer("voice", voice_)
        .num("length", clip->length)
        .num("pitch", pitch)
        .flag("loop", loop);
}

void AudioSource::stop() {
    AudioDevice* d = engine().audio().device();
    if (!d || voice_ < 0) return;
    const bool wasPlaying = d->isPlaying(voice_);
    d->stop(voice_);
    if (wasPlaying)
        trace().event("sound_stop").str("clip", clip ? clip->name : std::string()).str("object", object().path()).integer("voice", voice_);
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = object().engine().audio().device();
    return d && voice_ >= 0 && d->isPlaying(voice_);
}

// Pushes the current volume, pitch and loop fields to the voice. Changing a field has no effect on
// a playing voice until this or play runs.
void AudioSource::refresh() {
    AudioDevice* d = engine().audio().device();
    if (!d || voice_ < 0) return;
    d->setVolume(voice_, mute ? 0.0f : volume);
    d->setPitch(voice_, pitch);
    d->setLoop(voice_, loop);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    AudioDevice* d = engine().audio().device();
    if (d && voice_ >= 0) d->destroyVoice(voice_);
    // Makes later stop, refresh and isPlaying calls ignore the destroyed voice.
    voice_ = -1;
}

AudioClip AudioSystem::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    auto data = std::make_shared<AudioClipData>();
    data->name = name;
    const std::string path = engine_.contentPath("assets/sounds/" + name + ".wav");
    std::string why;
    const bool nameOk = isContentName(name, why);
    if (!nameOk) logError("sound \"" + printable(name) + "\": bad name: " + why + "; using a silent placeholder");
    if (device_) {
        ClipInfo info;
        if (nameOk && std::filesystem::exists(path)) info = device_->loadClip(path);
        if (info.handle < 0) {
            logWarning("sound \"" + name + "\": cannot read " + path + "; using a silent placeholder");
            info = device_->makeSilentClip(0.5);
        }
        data->handle = info.handle;
        data->length = info.lengthSeconds;
    }
    AudioClip c = data;
    clips_[name] = c;
    return c;
}

// Replaces the cache entry for name, so later clip(name) calls return this one without looking for
// a file.
AudioClip AudioSystem::silentClip(const std::string& name, double seconds) {
    auto data = std::make_shared<AudioClipData>();
    data->name = name;
    if (device_) {
        ClipInfo info = device_->makeSilentClip(seconds);
        data->handle = info.handle;
        data->length = info.lengthSeconds;
    } else {
        // Keeps the requested length even with no device to report one.
        data->length = seconds;
    }
    AudioClip c = data;
    clips_[name] = c;
    return c;
}

void AudioSystem::update(double realDt) {
    if (device_) device_->update(realDt);
}

void FieldCodec<AudioClip>::read(AudioClip& out, const Value& v, FieldContext& ctx) {
    if (v.isNull()) {
        out = nullptr;
        return;
    }
    if (!v.isString()) throw FieldError("expected a sound name, got " + v.dump());
    if (!ctx.engine) throw FieldError("sounds cannot be loaded here");
    std::string why;
    if (!isContentName(v.asString(), why)) throw FieldError("bad sound name: " + why);
    // A missing sound plays as silence; one that is there must be a file the device can read.
    const std::string path = ctx.engine->contentPath("assets/sounds/" + v.asString() + ".wav");
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
        throw FieldError("sound \"" + v.asString() + "\": " + path + " is not a regular file");
    out = ctx.engine->audio().clip(v.asString());
}

void registerAudioComponents() {
    registry()
        .add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

} // namespace ls
