/*
 * Finds where a WAV file's samples lie and how they are stored, without reading them.
 * ReadWavLayout checks the RIFF header, then walks the chunks: the format chunk fills the layout,
 * the data chunk completes it and ends the walk, and others are skipped. The format has to come
 * before the data, and problems are thrown as AudioClipError.
 */
#include "platform/audio/wav_layout.h"

#include <array>
#include <fstream>

#include "platform/audio/audio_clip.h"

namespace skirmish::engine {
namespace {
// Builds the value byte by byte, so the machine's byte order does not matter: hex 44 AC 00 00
// gives 44100. The casts come before the shifts because a byte promoted to int could overflow when
// shifted by 24.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

WavLayout ReadWavLayout(const std::string& path) {
    const auto fail = [&path](const std::string& why) {
        return AudioClipError("sound file " + path + ": " + why);
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw fail("cannot be opened");
    }
    std::array<unsigned char, 12> riff{};
    // Bytes 4 to 7 hold the RIFF size, which is not checked.
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        throw fail("not a RIFF/WAVE file");
    }
    WavLayout layout;
    bool haveFormat = false;
    // Chunks: 4-byte id, 4-byte little-endian size, payload padded to an even length.
    std::array<unsigned char, 8> header{};
    while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::string id(header.begin(), header.begin() + 4);
        const std::uint32_t size = U32(header.data() + 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) {
                throw fail("truncated format chunk");
            }
            layout.format = U16(fmt.data());
            layout.channels = U16(fmt.data() + 2);
            layout.rate = U32(fmt.data() + 4);
            layout.byteRate = U32(fmt.data() + 8);
            layout.blockAlign = U16(fmt.data() + 12);
            layout.bits = U16(fmt.data() + 14);
            // A layout that is returned therefore has both values non-zero.
            if (layout.byteRate == 0 || layout.blockAlign == 0) {
                throw fail("format chunk with a zero byte rate");
            }
            haveFormat = true;
            // Skips what the format chunk holds past its first 16 bytes, plus padding: a size of
            // 18 skips 2, and a size of 17 skips 1 + 1.
            in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1u)), std::ios::cur);
        } else if (id == "data") {
            if (!haveFormat) {
                throw fail("data chunk before the format chunk");
            }
            // A writer that was cut off leaves a size larger than the file.
            const auto start = in.tellg();
            in.seekg(0, std::ios::end);
            const auto available = static_cast<std::uint64_t>(in.tellg() - start);
            if (available < size) {
                throw fail("truncated: the data chunk holds " + std::to_string(size) +
                           " bytes but only " + std::to_string(available) + " follow");
            }
            layout.dataOffset = static_cast<std::uint64_t>(start);
            layout.dataSize = size;
            return layout;
        } else {
            // Seeking past the end of the file does not fail here; the next header read does,
            // which ends the loop and leads to the error below it.
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
    }
    throw fail(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace skirmish::engine
