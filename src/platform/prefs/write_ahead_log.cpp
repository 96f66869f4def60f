/*
 * Checks the 32-byte header of a SQLite write-ahead log and puts the first problem found into
 * words. The tests run from cheap to costly: size, magic number, version, page size, then a
 * checksum over the fields before it. The file is only read, never changed.
 */
#include "platform/prefs/write_ahead_log.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace skirmish::engine::prefs_detail {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;  // checksums of little-endian words
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kFormatVersion = 3007000;

std::uint32_t BigEndianAt(const std::array<unsigned char, kHeaderSize>& bytes, std::size_t at) {
    // Each byte is widened before the shift, so a high first byte cannot overflow a signed int.
    // Bytes 00 2D E2 18 give 0x002DE218, which is 3007000.
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

std::uint32_t LittleEndianAt(const std::array<unsigned char, kHeaderSize>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at + 3]} << 24 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at]};
}

}  // namespace

std::string LogHeaderProblem(const std::filesystem::path& log) {
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(log, code);
    // A missing file sets the error code, so it ends here like an empty one, as does a file whose
    // size cannot be read.
    if (code || size == 0) {
        return {};
    }
    if (size < kHeaderSize) {
        return "it is " + std::to_string(size) + " bytes long, shorter than a log's header";
    }
    std::array<unsigned char, kHeaderSize> header{};
    std::ifstream in(log, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), kHeaderSize)) {
        return "its header cannot be read";
    }
    // The header's fields are big-endian whichever magic number it has; the magic number only
    // picks the byte order of the words fed to the checksum.
    const std::uint32_t magic = BigEndianAt(header, 0);
    if (magic != kMagicLittleEndian && magic != kMagicBigEndian) {
        return "it does not start with a write-ahead log's magic number";
    }
    if (BigEndianAt(header, 4) != kFormatVersion) {
        return "its format version is " + std::to_string(BigEndianAt(header, 4));
    }
    const std::uint32_t pageSize = BigEndianAt(header, 8);
    const bool powerOfTwo = pageSize != 0 && (pageSize & (pageSize - 1)) == 0;
    if (!(pageSize == 1 || (powerOfTwo && pageSize >= 512 && pageSize <= 32768))) {
        return "its page size " + std::to_string(pageSize) + " is not one SQLite writes";
    }
    // SQLite's checksum of the first 24 bytes, read as 32-bit words in the order the magic
    // number names.
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    for (std::size_t at = 0; at < 24; at += 8) {
        const bool big = magic == kMagicBigEndian;
        // The order matters: s1 takes in the old s2, then s2 takes in the new s1, and both wrap at
        // 32 bits. If the first two words were 1 and 2, the first round would give s1 = 1 and s2 =
        // 2 + 1 = 3.
        s1 += (big ? BigEndianAt(header, at) : LittleEndianAt(header, at)) + s2;
        s2 += (big ? BigEndianAt(header, at + 4) : LittleEndianAt(header, at + 4)) + s1;
    }
    if (s1 != BigEndianAt(header, 24) || s2 != BigEndianAt(header, 28)) {
        return "its header checksum does not match";
    }
    return {};
}

}  // namespace skirmish::engine::prefs_detail
