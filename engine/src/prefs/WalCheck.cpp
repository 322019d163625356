#include "prefs/WalCheck.h"

#include <ls/Files.h>

#include <cstdint>

namespace ls {
namespace {

constexpr uint32_t kMagicLittle = 0x377f0682; // checksum words little-endian
constexpr uint32_t kMagicBig = 0x377f0683;    // checksum words big-endian
constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;
constexpr size_t kMaxLogBytes = size_t{256} << 20;

uint32_t be32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
uint32_t le32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
}

// The log's running checksum over n bytes (a multiple of 8).
void checksum(const unsigned char* p, size_t n, bool bigEndian, uint32_t& s0, uint32_t& s1) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
        s0 += (bigEndian ? be32(p + i) : le32(p + i)) + s1;
        s1 += (bigEndian ? be32(p + i + 4) : le32(p + i + 4)) + s0;
    }
}

} // namespace

WalReport checkWriteAheadLog(const std::string& walPath) {
    WalReport report;
    std::string bytes, reason;
    if (!readRegularFile(walPath, bytes, reason, kMaxLogBytes) || bytes.size() < kHeaderBytes) return report;
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint32_t magic = be32(d);
    const uint32_t pageSize = be32(d + 8);
    const bool pageSizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    const size_t frameBytes = kFrameHeaderBytes + pageSize;
    uint32_t s0 = 0, s1 = 0;
    const bool bigEndian = magic == kMagicBig;
    checksum(d, 24, bigEndian, s0, s1);
    if ((magic != kMagicLittle && magic != kMagicBig) || !pageSizeOk || s0 != be32(d + 24) || s1 != be32(d + 28)) {
        if (bytes.size() > kHeaderBytes + kFrameHeaderBytes)
            report.problem = "its header is damaged, so SQLite ignores all " + std::to_string(bytes.size()) + " bytes of it";
        return report;
    }
    const uint32_t salt1 = be32(d + 16), salt2 = be32(d + 20);
    auto ours = [&](const unsigned char* f) { return be32(f + 8) == salt1 && be32(f + 12) == salt2; };

    size_t frame = 0;
    bool damaged = false;
    for (size_t off = kHeaderBytes; off + frameBytes <= bytes.size(); off += frameBytes, ++frame) {
        const unsigned char* f = d + off;
        if (!ours(f)) break; // left over from before the log was last restarted
        checksum(f, 8, bigEndian, s0, s1);
        checksum(f + kFrameHeaderBytes, pageSize, bigEndian, s0, s1);
        if (s0 != be32(f + 16) || s1 != be32(f + 20)) {
            damaged = true;
            break;
        }
        if (be32(f + 4) != 0) ++report.keptTransactions;
    }
    if (!damaged) return report;
    // Commits of this log after the damaged frame: recovery cannot reach them.
    size_t dropped = 0;
    for (size_t off = kHeaderBytes + (frame + 1) * frameBytes; off + frameBytes <= bytes.size(); off += frameBytes) {
        const unsigned char* f = d + off;
        if (!ours(f)) continue;
        ++dropped;
        if (be32(f + 4) != 0) ++report.droppedTransactions;
    }
    if (report.droppedTransactions > 0)
        report.problem = "frame " + std::to_string(frame + 1) + " is damaged: recovery keeps the " +
                         std::to_string(report.keptTransactions) + " transactions before it and drops " +
                         std::to_string(report.droppedTransactions) + " committed after it (" + std::to_string(dropped + 1) + " frames)";
    return report;
}

} // namespace ls
