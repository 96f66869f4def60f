#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace skirmish::engine::audio_test {

// Writes a 16-bit mono PCM WAVE file of `frames` samples of a quiet square wave.
// `extraChunk` puts an unrelated chunk before the format, as some editors do.
inline void WriteWav(const std::filesystem::path& path, std::uint32_t frames,
                     std::uint32_t rate = 22050, bool extraChunk = false,
                     std::uint32_t claimedDataBytes = 0) {
    std::vector<char> bytes;
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    const auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xff));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    const auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    const std::uint32_t dataBytes = frames * 2;
    tag("RIFF");
    u32(0);  // patched below
    tag("WAVE");
    if (extraChunk) {
        tag("LIST");
        u32(3);
        bytes.insert(bytes.end(), {'a', 'b', 'c', 0});  // odd size, padded
    }
    tag("fmt ");
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(rate);      // sample rate
    u32(rate * 2);  // byte rate
    u16(2);         // block align
    u16(16);        // bits per sample
    tag("data");
    u32(claimedDataBytes ? claimedDataBytes : dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        u16((i / 50) % 2 ? 0x0800 : 0xf800);
    }
    const std::uint32_t riffSize = static_cast<std::uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i) {
        bytes[4 + i] = static_cast<char>((riffSize >> (8 * i)) & 0xff);
    }
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own under the system temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skirmish-audio-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace skirmish::engine::audio_test
