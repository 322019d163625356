#include "headless/HeadlessAudioDevice.h"

#include <ls/Log.h>
#include <ls/WavInfo.h>

#include <cmath>

namespace ls {
namespace {

// Summed frame times land a hair short of the clip length; this much is still "the end".
constexpr double kEndSlack = 1e-9;

float sanePitch(float pitch) {
    // NaN fails both comparisons below and would pass through unchanged, so it is caught first.
    if (std::isnan(pitch)) return 1;
    if (pitch < HeadlessAudioDevice::kMinPitch) return HeadlessAudioDevice::kMinPitch;
    if (pitch > HeadlessAudioDevice::kMaxPitch) return HeadlessAudioDevice::kMaxPitch;
    return pitch;
}

} // namespace

ClipInfo HeadlessAudioDevice::loadClip(const std::string& path) {
    // A path that loaded before gets its old handle back. Failures are not remembered, so the file
    // is read again on the next call.
    if (auto it = byPath_.find(path); it != byPath_.end()) return {it->second, clips_[it->second]};
    const WavInfo info = readWavInfo(path);
    if (!info.ok()) {
        lastError_ = info.error;
        logError("audio: " + info.error);
        return {};
    }
    const auto handle = static_cast<ClipHandle>(clips_.size());
    clips_.push_back(info.lengthSeconds);
    byPath_.emplace(path, handle);
    return {handle, info.lengthSeconds};
}

// A negative, infinite or NaN length becomes 0. These clips have no path, so each call makes a new
// handle.
ClipInfo HeadlessAudioDevice::makeSilentClip(double lengthSeconds) {
    const double length = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0;
    const auto handle = static_cast<ClipHandle>(clips_.size());
    clips_.push_back(length);
    return {handle, length};
}

VoiceHandle HeadlessAudioDevice::createVoice() {
    Voice v;
    v.live = true;
    voices_.push_back(v);
    return static_cast<VoiceHandle>(voices_.size() - 1);
}

void HeadlessAudioDevice::destroyVoice(VoiceHandle v) {
    // The slot is reset but stays in the vector, because removing it would shift the indexes of
    // later voices.
    if (Voice* voice = this->voice(v)) *voice = Voice{};
}

void HeadlessAudioDevice::play(VoiceHandle v, ClipHandle clip, bool loop, float volume, float pitch) {
    Voice* voice = this->voice(v);
    if (!voice) {
        logWarning("audio: play on unknown voice " + std::to_string(v));
        return;
    }
    const double length = clipLength(clip);
    if (length < 0) {
        logWarning("audio: play of unknown clip " + std::to_string(clip));
        voice->playing = false;
        voice->played = 0;
        return;
    }
    voice->clip = clip;
    voice->loop = loop;
    voice->volume = volume;
    voice->pitch = sanePitch(pitch);
    voice->played = 0;
    // A clip of no length is over at once, unless it loops (then it plays until stopped).
    voice->playing = loop || length > 0;
}

void HeadlessAudioDevice::stop(VoiceHandle v) {
    if (Voice* voice = this->voice(v)) {
        voice->playing = false;
        voice->played = 0;
    }
}

void HeadlessAudioDevice::setVolume(VoiceHandle v, float volume) {
    if (Voice* voice = this->voice(v)) voice->volume = volume;
}

void HeadlessAudioDevice::setPitch(VoiceHandle v, float pitch) {
    if (Voice* voice = this->voice(v)) voice->pitch = sanePitch(pitch);
}

void HeadlessAudioDevice::setLoop(VoiceHandle v, bool loop) {
    // Turning looping off lets the current pass play to its end.
    if (Voice* voice = this->voice(v)) voice->loop = loop;
}

bool HeadlessAudioDevice::isPlaying(VoiceHandle v) const {
    const Voice* voice = this->voice(v);
    return voice && voice->playing;
}

void HeadlessAudioDevice::update(double realDeltaSeconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (!(realDeltaSeconds > 0) || !std::isfinite(realDeltaSeconds)) return;
    for (Voice& voice : voices_) {
        if (!voice.playing) continue;
        const double length = clipLength(voice.clip);
        // Progress is counted in clip time: at pitch 2 a clip of 1 s is over after 0.5 s, and a
        // change of pitch counts from the next update.
        voice.played += realDeltaSeconds * voice.pitch;
        if (voice.played + kEndSlack < length) continue;
        if (voice.loop) {
            // The overshoot is carried into the next pass: 1.15 s into a 1 s loop becomes 0.15. A
            // clip of no length is kept out of fmod, which would give NaN.
            voice.played = length > 0 ? std::fmod(voice.played, length) : 0;
            // A remainder a hair under the full length is the end of a pass, so it starts over at
            // 0.
            if (voice.played + kEndSlack >= length) voice.played = 0;
        } else {
            voice.playing = false;
            voice.played = 0;
        }
    }
}

// A position in the clip, not time on the clock: 0.25 s at pitch 2 gives 0.5.
double HeadlessAudioDevice::playedSeconds(VoiceHandle v) const {
    const Voice* voice = this->voice(v);
    return voice && voice->playing ? voice->played : 0;
}

float HeadlessAudioDevice::volume(VoiceHandle v) const {
    const Voice* voice = this->voice(v);
    return voice ? voice->volume : 0;
}

float HeadlessAudioDevice::pitch(VoiceHandle v) const {
    const Voice* voice = this->voice(v);
    return voice ? voice->pitch : 0;
}

bool HeadlessAudioDevice::loops(VoiceHandle v) const {
    const Voice* voice = this->voice(v);
    return voice && voice->loop;
}

int HeadlessAudioDevice::liveVoiceCount() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.live ? 1 : 0;
    return n;
}

HeadlessAudioDevice::Voice* HeadlessAudioDevice::voice(VoiceHandle v) {
    // The negative test comes before the cast, which would turn -1 into a huge index. A destroyed
    // voice is treated like one that was never made.
    if (v < 0 || static_cast<size_t>(v) >= voices_.size() || !voices_[v].live) return nullptr;
    return &voices_[v];
}

const HeadlessAudioDevice::Voice* HeadlessAudioDevice::voice(VoiceHandle v) const {
    if (v < 0 || static_cast<size_t>(v) >= voices_.size() || !voices_[v].live) return nullptr;
    return &voices_[v];
}

double HeadlessAudioDevice::clipLength(ClipHandle c) const {
    // Returns -1 for an unknown clip, because 0 is a valid length.
    if (c < 0 || static_cast<size_t>(c) >= clips_.size()) return -1;
    return clips_[c];
}

} // namespace ls
