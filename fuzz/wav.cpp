// The WAV header reader: any bytes give a format or an error, and an accepted format describes
// frames that fit in the bytes given.
#include <ls/WavInfo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ls::WavInfo info = ls::parseWavInfo(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.wav");
    if (!info.ok()) return 0;
    const uint64_t frameBytes = static_cast<uint64_t>(info.channels) * static_cast<uint64_t>(info.bitsPerSample / 8);
    if (info.channels < 1 || info.sampleRate < 1 || frameBytes == 0) std::abort();
    if (info.frames * frameBytes > size) std::abort();
    if (!std::isfinite(info.lengthSeconds) || info.lengthSeconds < 0) std::abort();
    return 0;
}
