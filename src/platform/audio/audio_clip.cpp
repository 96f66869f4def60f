#include "platform/audio/audio_clip.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace skirmish::engine {
namespace {
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

AudioClip::AudioClip(std::string name, double lengthSeconds, std::string path)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) ? std::max(0.0, lengthSeconds) : 0.0),
      path_(std::move(path)) {}

std::shared_ptr<const AudioClip> AudioClip::FromWavFile(const std::string& path) {
    const auto fail = [&path](const std::string& why) {
        return AudioClipError("sound file " + path + ": " + why);
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw fail("cannot be opened");
    }
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        throw fail("not a RIFF/WAVE file");
    }
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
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
            byteRate = U32(fmt.data() + 8);
            blockAlign = U16(fmt.data() + 12);
            if (byteRate == 0 || blockAlign == 0) {
                throw fail("format chunk with a zero byte rate");
            }
            haveFormat = true;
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
            const std::uint64_t frames = size / blockAlign;
            const double seconds =
                static_cast<double>(frames * blockAlign) / static_cast<double>(byteRate);
            return std::make_shared<const AudioClip>(std::filesystem::path(path).stem().string(),
                                                     seconds, path);
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
    }
    throw fail(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace skirmish::engine
