#include "WavFiles.h"

#include <headless/HeadlessAudioDevice.h>
#include <ls/Log.h>

#include <gtest/gtest.h>

namespace ls {
namespace {

constexpr double kFrame = 0.01;

class HeadlessAudio : public ::testing::Test {
protected:
    // Feeds whole frames until the voice stops; the real seconds that took.
    double secondsUntilStopped(VoiceHandle v, double limit = 10) {
        int frames = 0;
        while (device.isPlaying(v) && frames * kFrame < limit) {
            device.update(kFrame);
            ++frames;
        }
        return frames * kFrame;
    }
    void run(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) device.update(kFrame);
    }

    HeadlessAudioDevice device;
};

TEST_F(HeadlessAudio, PlaysAGeneratedWavForItsLengthOverPitch) {
    // 0.3 s: 2400 frames at 8000 Hz.
    const ClipInfo clip = device.loadClip(testwav::writeWav("clip03.wav", {.frames = 2400}));
    ASSERT_GE(clip.handle, 0) << device.lastError();
    EXPECT_NEAR(clip.lengthSeconds, 0.3, 1e-12);

    const VoiceHandle v = device.createVoice();
    EXPECT_FALSE(device.isPlaying(v));
    const struct {
        float pitch;
        double seconds;
    } cases[] = {{1.0f, 0.3}, {0.5f, 0.6}, {2.0f, 0.15}, {1.5f, 0.2}};
    for (const auto& c : cases) {
        device.play(v, clip.handle, false, 1, c.pitch);
        EXPECT_TRUE(device.isPlaying(v));
        EXPECT_EQ(device.pitch(v), c.pitch);
        EXPECT_FALSE(device.loops(v));
        EXPECT_NEAR(secondsUntilStopped(v), c.seconds, 1e-9) << "pitch " << c.pitch;
    }
}

TEST_F(HeadlessAudio, LoopPlaysUntilStoppedOrUntilLoopingEnds) {
    const ClipInfo clip = device.makeSilentClip(0.25);
    const VoiceHandle v = device.createVoice();
    device.play(v, clip.handle, true, 1, 1);
    EXPECT_TRUE(device.loops(v));
    run(1.1); // four passes and 0.1 s
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_NEAR(device.playedSeconds(v), 0.1, 1e-9);

    // Looping off: the current pass plays out (0.15 s left), then it stops.
    device.setLoop(v, false);
    EXPECT_NEAR(secondsUntilStopped(v), 0.15, 1e-9);

    device.play(v, clip.handle, true, 1, 1);
    run(3);
    device.stop(v);
    EXPECT_FALSE(device.isPlaying(v));
    run(1);
    EXPECT_FALSE(device.isPlaying(v));

    // One big frame wraps several times.
    device.play(v, clip.handle, true, 1, 1);
    device.update(1.05);
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_NEAR(device.playedSeconds(v), 0.05, 1e-9);
}

TEST_F(HeadlessAudio, PitchChangeMidPlayRescalesTheRest) {
    const ClipInfo clip = device.makeSilentClip(1.0);
    const VoiceHandle v = device.createVoice();
    device.play(v, clip.handle, false, 1, 1);
    run(0.4);
    // 0.6 clip seconds left: at pitch 2 that is 0.3 s, and back at 0.5 it would be 1.2 s.
    device.setPitch(v, 2);
    run(0.1); // 0.2 clip seconds
    EXPECT_NEAR(device.playedSeconds(v), 0.6, 1e-9);
    device.setPitch(v, 0.5);
    EXPECT_NEAR(secondsUntilStopped(v), 0.8, 1e-9);
}

TEST_F(HeadlessAudio, OddInputsDoNotBreakIt) {
    const ClipInfo clip = device.makeSilentClip(0.5);
    const VoiceHandle v = device.createVoice();

    // Pitch 0 or negative would never end; it is clamped to the minimum.
    device.play(v, clip.handle, false, 1, 0);
    EXPECT_EQ(device.pitch(v), HeadlessAudioDevice::kMinPitch);
    // (0.01f is a little over 0.01, so the end can fall one frame later.)
    EXPECT_NEAR(secondsUntilStopped(v, 100), 0.5 / HeadlessAudioDevice::kMinPitch, kFrame);

    // Unknown clip: nothing plays. Zero-length clip: over at once.
    device.play(v, 999, false, 1, 1);
    EXPECT_FALSE(device.isPlaying(v));
    device.play(v, device.makeSilentClip(0).handle, false, 1, 1);
    EXPECT_FALSE(device.isPlaying(v));

    // Eight frames of 0.1 s add up to 0.7999999999999999: that is still the end of a 0.8 s clip.
    device.play(v, device.makeSilentClip(0.8).handle, false, 1, 1);
    for (int i = 0; i < 7; ++i) device.update(0.1);
    EXPECT_TRUE(device.isPlaying(v));
    device.update(0.1);
    EXPECT_FALSE(device.isPlaying(v));

    // Negative and zero frame times change nothing.
    device.play(v, clip.handle, false, 1, 1);
    device.update(-1);
    device.update(0);
    EXPECT_EQ(device.playedSeconds(v), 0);

    // A destroyed voice is gone for good; its handle is not handed out again.
    device.destroyVoice(v);
    EXPECT_FALSE(device.isPlaying(v));
    device.play(v, clip.handle, false, 1, 1);
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_NE(device.createVoice(), v);
    EXPECT_EQ(device.liveVoiceCount(), 1);
    device.stop(-5);
    device.setPitch(12345, 2);
    EXPECT_FALSE(device.isPlaying(-1));
}

TEST_F(HeadlessAudio, BadFilesGiveAnInvalidClipAndALogLine) {
    std::vector<std::string> errors;
    LogSink old = setLogSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    const auto missing = (testwav::tempDir() / "nope.wav").string();
    const ClipInfo none = device.loadClip(missing);
    auto truncated = testwav::build({.frames = 10});
    truncated.resize(20);
    const auto cutPath = (testwav::tempDir() / "cut_header.wav").string();
    testwav::writeFile(cutPath, truncated);
    const ClipInfo cut = device.loadClip(cutPath);
    setLogSink(std::move(old));

    EXPECT_EQ(none.handle, -1);
    EXPECT_EQ(cut.handle, -1);
    EXPECT_EQ(cut.lengthSeconds, 0);
    EXPECT_NE(device.lastError().find(cutPath), std::string::npos);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(missing), std::string::npos);
    EXPECT_NE(errors[1].find("runs past end"), std::string::npos);

    // The same file twice is one clip.
    const auto path = testwav::writeWav("twice.wav", {.frames = 800});
    const ClipInfo a = device.loadClip(path);
    const ClipInfo b = device.loadClip(path);
    EXPECT_GE(a.handle, 0);
    EXPECT_EQ(a.handle, b.handle);
    EXPECT_NEAR(b.lengthSeconds, 0.1, 1e-12);
}

} // namespace
} // namespace ls
