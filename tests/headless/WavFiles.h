#pragma once
// Writes small WAV files for the tests: a header built field by field, silent samples.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ls::testwav {

struct WavLayout {
    uint16_t format = 1;    // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t subFormat = 1; // extensible only
    uint16_t channels = 1;
    uint32_t sampleRate = 8000;
    uint16_t bits = 16;
    uint32_t frames = 800;
    bool listChunkFirst = false; // an odd-sized LIST chunk before fmt (padded)
    bool dataBeforeFmt = false;
};

inline void put16(std::vector<unsigned char>& b, uint16_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void put32(std::vector<unsigned char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}
// Byte by byte: GCC 12 warns falsely about vector::insert of short ranges at -O2.
inline void putBytes(std::vector<unsigned char>& b, const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) b.push_back(p[i]);
}
inline void putId(std::vector<unsigned char>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(id[i]));
}

inline std::vector<unsigned char> fmtChunk(const WavLayout& s) {
    std::vector<unsigned char> c;
    const bool ext = s.format == 0xFFFE;
    putId(c, "fmt ");
    put32(c, ext ? 40 : 16);
    put16(c, s.format);
    put16(c, s.channels);
    put32(c, s.sampleRate);
    const uint32_t block = static_cast<uint32_t>(s.channels) * (s.bits / 8);
    put32(c, s.sampleRate * block);
    put16(c, static_cast<uint16_t>(block));
    put16(c, s.bits);
    if (ext) {
        put16(c, 22);          // cbSize
        put16(c, s.bits);      // valid bits
        put32(c, 0);           // channel mask
        put16(c, s.subFormat); // GUID ...
        const unsigned char rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        putBytes(c, rest, 14);
    }
    return c;
}

inline std::vector<unsigned char> dataChunk(const WavLayout& s) {
    std::vector<unsigned char> c;
    const uint32_t bytes = s.frames * s.channels * (s.bits / 8);
    putId(c, "data");
    put32(c, bytes);
    c.resize(c.size() + bytes, 0);
    if (bytes & 1) c.push_back(0);
    return c;
}

inline std::vector<unsigned char> build(const WavLayout& s) {
    std::vector<unsigned char> body;
    putId(body, "WAVE");
    if (s.listChunkFirst) {
        putId(body, "LIST");
        put32(body, 5);
        const unsigned char info[6] = {'I', 'N', 'F', 'O', 'x', 0}; // 5 bytes + pad
        putBytes(body, info, 6);
    }
    auto fmt = fmtChunk(s);
    auto data = dataChunk(s);
    if (s.dataBeforeFmt) std::swap(fmt, data);
    putBytes(body, fmt.data(), fmt.size());
    putBytes(body, data.data(), data.size());
    std::vector<unsigned char> file;
    putId(file, "RIFF");
    put32(file, static_cast<uint32_t>(body.size()));
    putBytes(file, body.data(), body.size());
    return file;
}

inline std::filesystem::path tempDir() {
    // One folder per process: ctest runs the tests of a program in parallel processes.
    const auto dir = std::filesystem::path(LS_TEST_BINARY_DIR) / ("headless_files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Truncating keeps the tail of a longer file of the same name from surviving, and the stream
// closes on return, so the file can be read at once.
inline void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string writeWav(const std::string& name, const WavLayout& s) {
    const auto path = tempDir() / name;
    writeFile(path, build(s));
    return path.string();
}

} // namespace ls::testwav
