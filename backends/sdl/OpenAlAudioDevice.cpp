#include "sdl/OpenAlAudioDevice.h"

#include <ls/Files.h>
#include <ls/Log.h>
#include <ls/WavInfo.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace ls {
namespace {
constexpr int kSilenceRate = 22050;

struct Clip {
    ALuint buffer = 0;
    double length = 0;
};

// A voice's index in Impl::voices is its handle. A slot with inUse false still owns its AL source,
// which waits for the next createVoice.
struct Voice {
    ALuint source = 0;
    bool inUse = false;
};

// Decodes a WAV file to 16-bit samples, mono or stereo.
bool decodeWav(const std::string& path, std::vector<int16_t>& samples, int& channels, int& rate, std::string& error) {
    // Read here (regular files only, so a FIFO cannot block) and decoded from memory.
    std::string bytes;
    if (!readRegularFile(path, bytes, error, kMaxWavFileBytes)) return false;
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &data, &length)) {
        error = SDL_GetError();
        return false;
    }
    channels = std::min<int>(wav.channels, 2);
    rate = wav.freq;
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, static_cast<Uint8>(channels), wav.freq);
    if (built < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return false;
    }
    if (built == 0) {
        samples.resize(length / sizeof(int16_t));
        std::memcpy(samples.data(), data, samples.size() * sizeof(int16_t));
    } else {
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(work.data(), data, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            SDL_FreeWAV(data);
            return false;
        }
        samples.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
        std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    }
    SDL_FreeWAV(data);
    return true;
}
} // namespace

struct OpenAlAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Clip> clips;
    std::unordered_map<std::string, ClipInfo> byPath;
    std::vector<Voice> voices;
    std::vector<VoiceHandle> freeVoices;

    // The order matters: a buffer still attached to a source cannot be deleted, so sources go
    // first, and AL calls need the current context, so it is dropped only after them. The device
    // closes last. A half-opened device also ends here, with either pointer possibly null and both
    // vectors empty.
    ~Impl() {
        if (context) {
            for (Voice& v : voices) {
                alSourceStop(v.source);
                alDeleteSources(1, &v.source);
            }
            for (Clip& c : clips) alDeleteBuffers(1, &c.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    ClipInfo addClip(const std::vector<int16_t>& samples, int channels, int rate) {
        // Reading the error clears it, so the check after the upload sees only errors from these
        // calls.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), rate);
        if (alGetError() != AL_NO_ERROR) {
            if (buffer) alDeleteBuffers(1, &buffer);
            return {};
        }
        // samples counts each channel separately, so it is divided by channels first. 88200 stereo
        // samples are 44100 frames, which at 44100 Hz last 1.0 second.
        const double frames = static_cast<double>(samples.size()) / channels;
        clips.push_back({buffer, frames / rate});
        return {static_cast<ClipHandle>(clips.size() - 1), clips.back().length};
    }

    const Voice* voice(VoiceHandle v) const {
        if (v < 0 || v >= static_cast<VoiceHandle>(voices.size()) || !voices[static_cast<size_t>(v)].inUse) return nullptr;
        return &voices[static_cast<size_t>(v)];
    }
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::open(std::string& error) {
    auto impl = std::make_unique<Impl>();
    // The device and context are stored in impl at once, so the early returns below release them
    // through ~Impl.
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        error = "no OpenAL output device could be opened";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "OpenAL context could not be created (ALC error " + std::to_string(alcGetError(impl->device)) + ")";
        return nullptr;
    }
    auto device = std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
    logInfo("audio: OpenAL device " + device->deviceName());
    return device;
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

// Decodes a path at most once; later calls return the remembered ClipInfo with the same handle. A
// file changed on disk is therefore not read again while this device lives.
ClipInfo OpenAlAudioDevice::loadClip(const std::string& path) {
    if (auto it = impl_->byPath.find(path); it != impl_->byPath.end()) return it->second;
    std::vector<int16_t> samples;
    int channels = 1, rate = 0;
    std::string error;
    ClipInfo info;
    if (!decodeWav(path, samples, channels, rate, error)) logWarning("sound " + path + " not loaded: " + error);
    else if (samples.empty()) logWarning("sound " + path + " has no samples");
    else info = impl_->addClip(samples, channels, rate);
    // Failures are remembered too, so a missing file is reported once.
    impl_->byPath.emplace(path, info);
    return info;
}

ClipInfo OpenAlAudioDevice::makeSilentClip(double lengthSeconds) {
    // At least one frame is made, so the buffer is never empty: 0.5 s gives 11025 frames, while 0
    // or a negative length gives 1. Silent clips are not cached, so each call adds another buffer.
    const auto frames = static_cast<size_t>(std::max(1.0, std::round(std::max(lengthSeconds, 0.0) * kSilenceRate)));
    return impl_->addClip(std::vector<int16_t>(frames, 0), 1, kSilenceRate);
}

// The most recently released voice is reused first. It keeps the source settings made at its
// creation, and its old volume, pitch and loop flag until play or a setter changes them. Returns
// -1 when no source can be made, a handle the other methods ignore.
VoiceHandle OpenAlAudioDevice::createVoice() {
    if (!impl_->freeVoices.empty()) {
        const VoiceHandle v = impl_->freeVoices.back();
        impl_->freeVoices.pop_back();
        impl_->voices[static_cast<size_t>(v)].inUse = true;
        return v;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        logWarning("no more OpenAL sources");
        return -1;
    }
    // Plain 2D playback: no distance attenuation, no panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    impl_->voices.push_back({source, true});
    return static_cast<VoiceHandle>(impl_->voices.size() - 1);
}

void OpenAlAudioDevice::destroyVoice(VoiceHandle v) {
    const Voice* voice = impl_->voice(v);
    if (!voice) return;
    alSourceStop(voice->source);
    // Detaching the buffer leaves the idle source holding no clip. The source itself is kept for
    // reuse; only ~Impl deletes it.
    alSourcei(voice->source, AL_BUFFER, 0);
    impl_->voices[static_cast<size_t>(v)].inUse = false;
    impl_->freeVoices.push_back(v);
}

void OpenAlAudioDevice::play(VoiceHandle v, ClipHandle clip, bool loop, float volume, float pitch) {
    const Voice* voice = impl_->voice(v);
    if (!voice || clip < 0 || clip >= static_cast<ClipHandle>(impl_->clips.size())) return;
    // OpenAL refuses to change the buffer of a playing source, so it is stopped first. Playing on
    // a busy voice thus cuts off its old sound and starts the new one from the beginning.
    alSourceStop(voice->source);
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(impl_->clips[static_cast<size_t>(clip)].buffer));
    setLoop(v, loop);
    setVolume(v, volume);
    setPitch(v, pitch);
    alSourcePlay(voice->source);
}

void OpenAlAudioDevice::stop(VoiceHandle v) {
    if (const Voice* voice = impl_->voice(v)) alSourceStop(voice->source);
}

void OpenAlAudioDevice::setVolume(VoiceHandle v, float volume) {
    // OpenAL does not accept a negative gain, so anything below 0 becomes silence.
    if (const Voice* voice = impl_->voice(v)) alSourcef(voice->source, AL_GAIN, std::max(volume, 0.0f));
}

void OpenAlAudioDevice::setPitch(VoiceHandle v, float pitch) {
    // OpenAL wants a positive pitch; a stopped clock plays as slowly as it can.
    if (const Voice* voice = impl_->voice(v)) alSourcef(voice->source, AL_PITCH, std::max(pitch, 0.001f));
}

void OpenAlAudioDevice::setLoop(VoiceHandle v, bool loop) {
    if (const Voice* voice = impl_->voice(v)) alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// A clip that has run to its end puts its source in the stopped state, so this turns false by
// itself unless the voice loops.
bool OpenAlAudioDevice::isPlaying(VoiceHandle v) const {
    const Voice* voice = impl_->voice(v);
    if (!voice) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// OpenAL mixes and advances the sources on its own, so there is nothing to do per frame.
void OpenAlAudioDevice::update(double) {}

std::string OpenAlAudioDevice::deviceName() const {
    const ALCchar* name = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

// Includes released voices, so the value is the peak number of voices in use at once.
int OpenAlAudioDevice::sourceCount() const { return static_cast<int>(impl_->voices.size()); }

} // namespace ls
