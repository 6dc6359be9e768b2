/*
 * Reads a write-ahead log from its start, checks the header and then the first `frames` frames,
 * and stops at the first mismatch. One running pair of sums starts at the header and is carried
 * from frame to frame, so frames can only be checked in order. The store folds its log into the
 * database only when the result is intact.
 */
#include "engine/store_sqlite/log_check.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace eng {
namespace {

constexpr size_t kHeaderBytes = kLogHeaderBytes;
constexpr size_t kFrameHeaderBytes = kLogFrameHeaderBytes;
constexpr uint32_t kMagic = 0x377f0682;  // the low bit says whether checksums read words big-endian

uint32_t bigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t littleEndian(const unsigned char* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

// SQLite's running checksum over `size` bytes (a multiple of 8), continuing from `sum`.
void addChecksum(const unsigned char* data, size_t size, bool bigEndianWords, uint32_t sum[2]) {
    for (size_t at = 0; at + 8 <= size; at += 8) {
        const uint32_t x0 = bigEndianWords ? bigEndian(data + at) : littleEndian(data + at);
        const uint32_t x1 = bigEndianWords ? bigEndian(data + at + 4) : littleEndian(data + at + 4);
        // The order matters: sum[1] takes in the new sum[0]. From {0, 0}, words 1 and 2 give {1,
        // 3}; overflow wraps modulo 2^32.
        sum[0] += x0 + sum[1];
        sum[1] += x1 + sum[0];
    }
}

LogCheck damaged(int frame, std::string reason) { return {false, frame, std::move(reason)}; }

}  // namespace

LogCheck checkLog(const std::string& file, int frames) {
    // With no frames the log is never opened, so a missing one counts as intact.
    if (frames <= 0) return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> header(kHeaderBytes);
    if (!in.read(reinterpret_cast<char*>(header.data()), kHeaderBytes)) return damaged(0, "its header cannot be read");
    const uint32_t magic = bigEndian(header.data());
    if ((magic & ~1u) != kMagic) return damaged(0, "its header is not a log's");
    const bool bigEndianWords = magic & 1;
    const uint32_t pageSize = bigEndian(header.data() + 8);
    // The last test passes only powers of two: 4096 & 4095 is 0, but 1000 & 999 is 992. The bounds
    // also limit the frame buffer allocated below.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return damaged(0, "its header gives no page size");
    uint32_t sum[2] = {0, 0};
    addChecksum(header.data(), 24, bigEndianWords, sum);
    if (sum[0] != bigEndian(header.data() + 24) || sum[1] != bigEndian(header.data() + 28))
        return damaged(0, "its header's checksum does not match");
    std::vector<unsigned char> frame(kFrameHeaderBytes + pageSize);
    for (int n = 1; n <= frames; ++n) {
        if (!in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size())))
            return damaged(n, "it ends before frame " + std::to_string(n));
        // The sums below skip the salts, so they are compared here; a frame left from before the
        // log was restarted carries older ones.
        const bool salted = std::equal(frame.begin() + 8, frame.begin() + 16, header.begin() + 16);
        addChecksum(frame.data(), 8, bigEndianWords, sum);
        addChecksum(frame.data() + kFrameHeaderBytes, pageSize, bigEndianWords, sum);
        if (!salted || sum[0] != bigEndian(frame.data() + 16) || sum[1] != bigEndian(frame.data() + 20))
            return damaged(n, "frame " + std::to_string(n) + " of " + std::to_string(frames) +
                                  " is not as the game wrote it");
    }
    return {};
}

}  // namespace eng
