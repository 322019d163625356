// OpenAL playback with the null output driver: real-time, silent. Lengths are measured on the
// wall clock with generous margins.
#include "sdl/OpenAlAudioDevice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

namespace ls {
namespace {

namespace fs = std::filesystem;

// Emits the low byte first whatever the host's byte order, as RIFF needs: 0x1234 goes out as 34
// 12. put32 builds on it, low half first.
void put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A PCM WAV of a 440 Hz tone.
void writeWav(const fs::path& path, double seconds, int rate, int channels, int bits) {
    // The cast drops a partial frame: 0.25 s at 11025 Hz is 2756.25, so 2756 frames are written,
    // which is still within the 1 ms the length checks allow.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t bytesPerFrame = static_cast<uint32_t>(channels * bits / 8);
    const uint32_t dataBytes = frames * bytesPerFrame;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header make 36, then the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format chunk body; the 1 after it marks uncompressed PCM.
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * bytesPerFrame);
    put16(out, static_cast<uint16_t>(bytesPerFrame));
    put16(out, static_cast<uint16_t>(bits));
    out.write("data", 4);
    put32(out, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const double s = 0.5 * std::sin(2 * 3.14159265 * 440 * i / rate);
        for (int c = 0; c < channels; ++c) {
            // 16-bit samples are signed, and the cast to uint16_t keeps their bit pattern. 8-bit
            // samples are unsigned around 128, so a peak of 0.5 becomes 191 and a trough of -0.5
            // becomes 64.
            if (bits == 16) put16(out, static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
            else out.put(static_cast<char>(static_cast<uint8_t>(128 + s * 127)));
        }
    }
}

// Gives each test its own device and a scratch folder for WAV files. A skip in SetUp keeps the
// test body from running, but TearDown still runs, so it has to cope with a null device and an
// empty path.
class OpenAlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before open(), since OpenAL Soft picks its output driver from this variable.
        // The 1 overrides a value already in the environment.
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::string error;
        device_ = OpenAlAudioDevice::open(error);
        if (!device_) GTEST_SKIP() << "no OpenAL device even with the null driver: " << error;
        // The process id keeps test processes running in parallel out of each other's files.
        dir_ = fs::temp_directory_path() / ("ls_audio_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        device_.reset();
        // With an error code, a failed delete does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Seconds from play() until the voice stops, polled every 2 ms.
    double playedFor(VoiceHandle v, ClipHandle clip, float pitch) {
        const auto start = std::chrono::steady_clock::now();
        device_->play(v, clip, false, 1, pitch);
        // The five-second cap turns a voice that never stops into a failed upper bound instead of
        // a hung test.
        while (device_->isPlaying(v) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::unique_ptr<OpenAlAudioDevice> device_;
    fs::path dir_;
};

TEST_F(OpenAlAudioDeviceTest, HalfPitchPlaysTwiceAsLong) {
    writeWav(dir_ / "tone.wav", 0.3, 22050, 1, 16);
    const ClipInfo clip = device_->loadClip((dir_ / "tone.wav").string());
    ASSERT_GE(clip.handle, 0);
    EXPECT_NEAR(clip.lengthSeconds, 0.3, 1e-3);
    const VoiceHandle v = device_->createVoice();
    ASSERT_GE(v, 0);
    // The same voice is used twice; playedFor returns once it has stopped, so the runs do not
    // overlap.
    const double normal = playedFor(v, clip.handle, 1.0f);
    const double slow = playedFor(v, clip.handle, 0.5f);
    EXPECT_GT(normal, 0.2);
    EXPECT_LT(normal, 0.6);
    EXPECT_GT(slow, 0.45);
    EXPECT_LT(slow, 1.2);
    // Ideally 0.6 s against 0.3 s, a ratio of 2. Start and stop overhead adds to both and pulls
    // the ratio down: 0.1 s extra each gives 0.7 / 0.4 = 1.75.
    EXPECT_GT(slow, normal * 1.5);
}

TEST_F(OpenAlAudioDeviceTest, ClipsAreDecodedOnceAndConvertedFrom8BitStereo) {
    writeWav(dir_ / "stereo8.wav", 0.25, 11025, 2, 8);
    const std::string path = (dir_ / "stereo8.wav").string();
    const ClipInfo first = device_->loadClip(path);
    ASSERT_GE(first.handle, 0);
    EXPECT_NEAR(first.lengthSeconds, 0.25, 1e-3);
    const ClipInfo again = device_->loadClip(path);
    // An equal handle shows that the second load of a path gives back the existing clip.
    EXPECT_EQ(again.handle, first.handle);
    const VoiceHandle v = device_->createVoice();
    const double played = playedFor(v, first.handle, 1.0f);
    EXPECT_GT(played, 0.15);
    EXPECT_LT(played, 0.6);

    EXPECT_LT(device_->loadClip((dir_ / "missing.wav").string()).handle, 0);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadClip reads it.
    std::ofstream((dir_ / "junk.wav").string()) << "not a wave file";
    EXPECT_LT(device_->loadClip((dir_ / "junk.wav").string()).handle, 0);
}

TEST_F(OpenAlAudioDeviceTest, TwentyFiveVoicesPlayAtOnce) {
    const ClipInfo clip = device_->makeSilentClip(1.0);
    ASSERT_GE(clip.handle, 0);
    EXPECT_NEAR(clip.lengthSeconds, 1.0, 1e-3);
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < 25; ++i) voices.push_back(device_->createVoice());
    // The set drops duplicates, so 25 entries mean no two voices share a handle.
    EXPECT_EQ(std::set<VoiceHandle>(voices.begin(), voices.end()).size(), 25u);
    for (VoiceHandle v : voices) {
        ASSERT_GE(v, 0);
        device_->play(v, clip.handle, false, 0.5f, 1.0f);
    }
    int playing = 0;
    // Each true counts as 1. The clip lasts a second so that the first voice is still going when
    // the last one has been started and polled.
    for (VoiceHandle v : voices) playing += device_->isPlaying(v);
    EXPECT_EQ(playing, 25);
    device_->stop(voices[3]);
    EXPECT_FALSE(device_->isPlaying(voices[3]));
    // The neighbour still playing shows that stop() touches just the voice it is given.
    EXPECT_TRUE(device_->isPlaying(voices[4]));
}

TEST_F(OpenAlAudioDeviceTest, LoopingVoiceOutlastsItsClipUntilStopped) {
    const ClipInfo clip = device_->makeSilentClip(0.1);
    const VoiceHandle v = device_->createVoice();
    device_->play(v, clip.handle, true, 1, 1);
    // Three and a half passes of a 0.1 s clip, so only looping can keep the voice alive this long.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_TRUE(device_->isPlaying(v));
    // Clearing the flag lets the current pass run out, at most 0.1 s more; the next wait leaves
    // room for that.
    device_->setLoop(v, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(device_->isPlaying(v));
}

TEST_F(OpenAlAudioDeviceTest, DestroyedVoicesAreReusedAndInvalidHandlesIgnored) {
    const ClipInfo clip = device_->makeSilentClip(2.0);
    const VoiceHandle a = device_->createVoice();
    device_->play(a, clip.handle, false, 1, 1);
    device_->destroyVoice(a);
    EXPECT_FALSE(device_->isPlaying(a));
    const VoiceHandle b = device_->createVoice();
    EXPECT_EQ(b, a);
    EXPECT_EQ(device_->sourceCount(), 1);
    EXPECT_FALSE(device_->isPlaying(b)); // a fresh voice, not the old sound
    for (VoiceHandle bad : {-1, 99}) {
        device_->play(bad, clip.handle, false, 1, 1);
        device_->setPitch(bad, 2);
        EXPECT_FALSE(device_->isPlaying(bad));
    }
    device_->play(b, 12345, false, 1, 1); // unknown clip
    EXPECT_FALSE(device_->isPlaying(b));
}

} // namespace
} // namespace ls
