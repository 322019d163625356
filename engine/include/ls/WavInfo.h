#pragma once
// Reads the header of a WAV file without decoding the samples: format, and the length in
// seconds from the size of the data chunk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ls {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;    // frames per second
    int bitsPerSample = 0; // 8, 16, 24 or 32 integer PCM; 32 or 64 float
    bool isFloat = false;
    uint64_t frames = 0; // whole sample frames in the data chunk
    double lengthSeconds = 0;
    // Empty when the header was read; otherwise "<path>: <reason>" and the rest is zero.
    std::string error;

    bool ok() const { return error.empty(); }
};

// Sound files larger than this are refused.
constexpr size_t kMaxWavFileBytes = size_t{64} << 20;

// Accepts RIFF/WAVE with a fmt chunk (plain or WAVE_FORMAT_EXTENSIBLE) and a data chunk in
// either order; other chunks are skipped. A data chunk cut short by the end of the file counts
// the whole frames that are there. Regular files only (a FIFO is refused, never waited on).
// Never throws.
WavInfo readWavInfo(const std::string& path);
// The same for the bytes of a file; path names it in the error.
WavInfo parseWavInfo(std::string_view bytes, const std::string& path);

} // namespace ls
