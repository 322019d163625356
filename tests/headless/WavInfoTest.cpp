#include "WavFiles.h"

#include <ls/WavInfo.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <random>

namespace ls {
namespace {

using testwav::WavLayout;

struct FormatCase {
    const char* name;
    WavLayout layout;
    double seconds; // frames / sampleRate, worked out by hand
    bool isFloat;
};

TEST(WavInfo, ReadsEveryFormat) {
    WavLayout ext;
    ext.format = 0xFFFE;
    ext.subFormat = 3;
    ext.bits = 32;
    ext.channels = 2;
    ext.sampleRate = 48000;
    ext.frames = 12000;
    const FormatCase cases[] = {
        {"pcm8.wav", {.bits = 8, .frames = 4000}, 0.5, false},
        {"pcm16.wav", {.channels = 2, .sampleRate = 44100, .bits = 16, .frames = 13230}, 0.3, false},
        {"pcm24.wav", {.channels = 1, .sampleRate = 22050, .bits = 24, .frames = 11025}, 0.5, false},
        {"pcm32.wav", {.channels = 6, .sampleRate = 16000, .bits = 32, .frames = 4000}, 0.25, false},
        {"float32.wav", {.format = 3, .sampleRate = 32000, .bits = 32, .frames = 64000}, 2.0, true},
        {"float64.wav", {.format = 3, .channels = 2, .sampleRate = 8000, .bits = 64, .frames = 100}, 0.0125, true},
        {"ext_float.wav", ext, 0.25, true},
        {"ext_pcm.wav", {.format = 0xFFFE, .subFormat = 1, .bits = 16, .frames = 2000}, 0.25, false},
        {"empty_data.wav", {.frames = 0}, 0.0, false},
    };
    for (const auto& c : cases) {
        const WavInfo info = readWavInfo(testwav::writeWav(c.name, c.layout));
        ASSERT_TRUE(info.ok()) << c.name << ": " << info.error;
        EXPECT_NEAR(info.lengthSeconds, c.seconds, 1e-12) << c.name;
        EXPECT_EQ(info.frames, c.layout.frames) << c.name;
        EXPECT_EQ(info.channels, c.layout.channels) << c.name;
        EXPECT_EQ(info.sampleRate, static_cast<int>(c.layout.sampleRate)) << c.name;
        EXPECT_EQ(info.bitsPerSample, c.layout.bits) << c.name;
        EXPECT_EQ(info.isFloat, c.isFloat) << c.name;
    }
}

TEST(WavInfo, SkipsOtherChunksAndAcceptsEitherOrder) {
    // 0.3 s at 8000 Hz mono, with an odd-sized LIST chunk ahead (so its pad byte matters) and
    // with data ahead of fmt.
    const WavInfo listFirst = readWavInfo(testwav::writeWav("list.wav", {.frames = 2400, .listChunkFirst = true}));
    ASSERT_TRUE(listFirst.ok()) << listFirst.error;
    EXPECT_NEAR(listFirst.lengthSeconds, 0.3, 1e-12);

    const WavInfo dataFirst = readWavInfo(testwav::writeWav("datafirst.wav", {.frames = 2400, .dataBeforeFmt = true}));
    ASSERT_TRUE(dataFirst.ok()) << dataFirst.error;
    EXPECT_NEAR(dataFirst.lengthSeconds, 0.3, 1e-12);
}

TEST(WavInfo, ShortDataCountsTheWholeFramesPresent) {
    // 16-bit stereo: 4 bytes a frame. 1000 frames declared.
    auto bytes = testwav::build({.channels = 2, .sampleRate = 1000, .frames = 1000});
    // The samples take 1000 * 4 = 4000 bytes, so this is 44, the offset of the first sample.
    const size_t header = bytes.size() - 4000;
    // Cut to 250 frames and a half.
    auto cut = bytes;
    // Leaves 1002 sample bytes while the data chunk still declares 4000. 1002 / 4 gives 250 whole
    // frames, 0.25 s at 1000 Hz, and the 2 spare bytes must not count as a frame.
    cut.resize(header + 250 * 4 + 2);
    const auto path = testwav::tempDir() / "cut.wav";
    testwav::writeFile(path, cut);
    WavInfo info = readWavInfo(path.string());
    ASSERT_TRUE(info.ok()) << info.error;
    EXPECT_EQ(info.frames, 250u);
    EXPECT_NEAR(info.lengthSeconds, 0.25, 1e-12);

    // A streaming writer's unknown size (0xFFFFFFFF) means "to the end of the file".
    auto streamed = bytes;
    // The data size sits in the 4 bytes just before the samples, offsets 40 to 43. All 4000 sample
    // bytes are still there, so the expected count is the full 1000 frames.
    for (size_t i = 0; i < 4; ++i) streamed[header - 4 + i] = 0xff;
    testwav::writeFile(path, streamed);
    info = readWavInfo(path.string());
    ASSERT_TRUE(info.ok()) << info.error;
    EXPECT_EQ(info.frames, 1000u);
}

struct BadCase {
    const char* name;
    std::vector<unsigned char> bytes;
    // Only a part of the expected message; the test looks for it anywhere in the error.
    const char* reason;
};

// Works on its own copy, so calls can be nested to patch several bytes and the source stays intact
// for the next case. An offset past the end throws instead of writing outside the vector.
std::vector<unsigned char> withByte(std::vector<unsigned char> b, size_t at, unsigned char v) {
    b.at(at) = v;
    return b;
}

TEST(WavInfo, BadFilesGiveTheFileAndTheReason) {
    const auto good = testwav::build({.frames = 10});
    // Offsets in a plain file: 12 fmt id, 16 fmt size, 20 format, 22 channels, 24 rate,
    // 34 bits, 36 data id.
    auto noData = good;
    noData.resize(36);
    auto noFmt = testwav::build({.frames = 10});
    noFmt.erase(noFmt.begin() + 12, noFmt.begin() + 36);
    auto junkRunsOff = std::vector<unsigned char>(good.begin(), good.begin() + 12);
    testwav::putId(junkRunsOff, "junk");
    testwav::put32(junkRunsOff, 1000);
    junkRunsOff.resize(junkRunsOff.size() + 10, 0);
    auto fmtCut = good;
    fmtCut.resize(30);

    const BadCase cases[] = {
        {"empty.wav", {}, "too short"},
        {"text.wav", std::vector<unsigned char>(64, 'x'), "not a RIFF"},
        {"avi.wav", withByte(withByte(good, 8, 'A'), 9, 'V'), "not WAVE"},
        {"nofmt.wav", noFmt, "no fmt chunk"},
        {"nodata.wav", noData, "no data chunk"},
        {"fmtsmall.wav", withByte(good, 16, 12), "fmt chunk too small"},
        {"fmtcut.wav", fmtCut, "fmt chunk runs past end"},
        {"junk.wav", junkRunsOff, "'junk' runs past end"},
        {"adpcm.wav", withByte(good, 20, 2), "unsupported sample format 2"},
        {"bits12.wav", withByte(good, 34, 12), "unsupported PCM sample size 12"},
        {"float16.wav", withByte(withByte(good, 20, 3), 34, 16), "unsupported float sample size 16"},
        {"mute.wav", withByte(good, 22, 0), "no channels"},
        {"norate.wav", withByte(withByte(good, 24, 0), 25, 0), "unsupported sample rate 0"},
    };
    for (const auto& c : cases) {
        const auto path = (testwav::tempDir() / c.name).string();
        testwav::writeFile(path, c.bytes);
        const WavInfo info = readWavInfo(path);
        EXPECT_FALSE(info.ok()) << c.name;
        EXPECT_EQ(info.error.rfind(path + ": ", 0), 0u) << info.error;
        EXPECT_NE(info.error.find(c.reason), std::string::npos) << c.name << " gave: " << info.error;
        EXPECT_EQ(info.lengthSeconds, 0) << c.name;
    }

    const auto missing = (testwav::tempDir() / "missing.wav").string();
    std::filesystem::remove(missing);
    EXPECT_EQ(readWavInfo(missing).error, missing + ": cannot open file: No such file or directory");
    const auto dir = testwav::tempDir().string();
    EXPECT_EQ(readWavInfo(dir).error, dir + ": cannot open file: it is a directory, not a file");
    // A FIFO with no writer would block a plain open for ever.
    const auto fifo = (testwav::tempDir() / "fifo.wav").string();
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(readWavInfo(fifo).error, fifo + ": cannot open file: it is a FIFO, not a regular file");
}

// Every prefix of a file with an extra chunk, and seeded random damage to the headers: never
// a crash or an out-of-bounds read (run under the sanitizers), and a result that makes sense.
TEST(WavInfo, SurvivesTruncationAndDamage) {
    // The headers take 12 + 14 (LIST with its pad) + 24 (fmt) + 8 (data) = 58 bytes, followed by
    // 1200 bytes of samples, 1258 in all.
    const auto full = testwav::build({.channels = 2, .frames = 300, .listChunkFirst = true});
    const auto path = (testwav::tempDir() / "fuzz.wav").string();
    const double fullLength = 300.0 / 8000;
    int accepted = 0;
    // Lengths 58 to 1257 hold all the headers, which makes the 1200 accepted cuts expected below.
    // The cut at 58 has no sample bytes at all and still counts as readable; the whole file is not
    // among the prefixes.
    for (size_t n = 0; n < full.size(); ++n) {
        testwav::writeFile(path, std::vector<unsigned char>(full.begin(), full.begin() + n));
        const WavInfo info = readWavInfo(path);
        if (info.ok()) {
            ++accepted;
            EXPECT_LE(info.lengthSeconds, fullLength) << n;
        } else {
            EXPECT_EQ(info.error.rfind(path + ": ", 0), 0u) << n;
        }
    }
    // Only cuts inside the sample data still read (everything from the data header on).
    EXPECT_EQ(accepted, 300 * 4);

    std::mt19937 rng(1234);
    // Both ends are included. Offsets 0 to 57 are headers and the rest fall on the first samples,
    // so some hits change nothing that matters; the three picks of a round may also coincide.
    std::uniform_int_distribution<size_t> where(0, 80);
    // Drawn as int because the standard does not allow character types for this distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 400; ++round) {
        auto damaged = full;
        for (int k = 0; k < 3; ++k) damaged[where(rng)] = static_cast<unsigned char>(byte(rng));
        testwav::writeFile(path, damaged);
        const WavInfo info = readWavInfo(path);
        if (info.ok()) {
            // Damage can reach the sample rate and the sizes, so an accepted file may have a
            // different length than the original. It must only be a real, non-negative number,
            // which a division by a zero rate would not give.
            EXPECT_TRUE(std::isfinite(info.lengthSeconds));
            EXPECT_GE(info.lengthSeconds, 0);
            EXPECT_GT(info.channels, 0);
        } else {
            EXPECT_FALSE(info.error.empty());
        }
    }
}

} // namespace
} // namespace ls
