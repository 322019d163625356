#include <ls/WavInfo.h>

#include <ls/Files.h>

#include <cstring>
#include <optional>

namespace ls {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 1'000'000;

uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    uint32_t sampleRate = 0;
    int bits = 0;
};

WavInfo fail(const std::string& path, const std::string& reason) {
    WavInfo info;
    info.error = path + ": " + reason;
    return info;
}

// Replaces unprintable bytes with '?', so a damaged chunk id can't put control characters into the
// error message.
std::string chunkName(const unsigned char* id) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = id[i];
        s += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return s;
}

} // namespace

WavInfo readWavInfo(const std::string& path) {
    std::string bytes, reason;
    if (!readRegularFile(path, bytes, reason, kMaxWavFileBytes)) return fail(path, "cannot open file: " + reason);
    return parseWavInfo(bytes, path);
}

WavInfo parseWavInfo(std::string_view bytes, const std::string& path) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint64_t fileSize = bytes.size();
    constexpr uint64_t kRiffHeader = 12;
    if (fileSize < kRiffHeader) return fail(path, "too short for a RIFF header");
    if (std::memcmp(data, "RIFF", 4) != 0) return fail(path, "not a RIFF file");
    if (std::memcmp(data + 8, "WAVE", 4) != 0) return fail(path, "RIFF file is not WAVE");

    std::optional<Format> format;
    std::optional<uint64_t> dataBytes;
    uint64_t pos = kRiffHeader;
    while (!(format && dataBytes) && pos + 8 <= fileSize) {
        const unsigned char* header = data + pos;
        const uint64_t size = u32(header + 4);
        const uint64_t body = pos + 8;
        const uint64_t available = fileSize - body;

        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (format) return fail(path, "second fmt chunk");
            if (size < 16) return fail(path, "fmt chunk too small");
            if (size > available) return fail(path, "fmt chunk runs past end of file");
            const unsigned char* fmt = data + body;
            Format f;
            f.tag = u16(fmt);
            f.channels = u16(fmt + 2);
            f.sampleRate = u32(fmt + 4);
            f.bits = u16(fmt + 14);
            if (f.tag == kFormatExtensible) {
                // cbSize, valid bits, channel mask, then the sub-format GUID whose first two
                // bytes are the plain format tag.
                if (size < 40) return fail(path, "extensible fmt chunk too small");
                f.tag = u16(fmt + 24);
            }
            format = f;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (dataBytes) return fail(path, "second data chunk");
            // A cut file (or a streaming writer's 0xFFFFFFFF) has less than the size says.
            dataBytes = size < available ? size : available;
        }
        if (size > available) {
            if (format && dataBytes) break;
            return fail(path, "chunk '" + chunkName(header) + "' runs past end of file");
        }
        pos = body + size + (size & 1); // chunks are padded to an even size
    }

    if (!format) return fail(path, "no fmt chunk");
    if (!dataBytes) return fail(path, "no data chunk");

    const Format& f = *format;
    WavInfo info;
    if (f.tag == kFormatPcm) {
        if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32)
            return fail(path, "unsupported PCM sample size " + std::to_string(f.bits) + " bits");
    } else if (f.tag == kFormatFloat) {
        if (f.bits != 32 && f.bits != 64) return fail(path, "unsupported float sample size " + std::to_string(f.bits) + " bits");
        info.isFloat = true;
    } else {
        return fail(path, "unsupported sample format " + std::to_string(f.tag));
    }
    if (f.channels < 1) return fail(path, "no channels");
    if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate) return fail(path, "unsupported sample rate " + std::to_string(f.sampleRate));

    info.channels = f.channels;
    info.sampleRate = static_cast<int>(f.sampleRate);
    info.bitsPerSample = f.bits;
    const uint64_t frameBytes = static_cast<uint64_t>(f.channels) * static_cast<uint64_t>(f.bits / 8);
    info.frames = *dataBytes / frameBytes;
    info.lengthSeconds = static_cast<double>(info.frames) / f.sampleRate;
    return info;
}

} // namespace ls
