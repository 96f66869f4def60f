#pragma once

#include <cstdint>
#include <string>

namespace skirmish::engine {

// Where a RIFF/WAVE file keeps its samples, and in what format.
struct WavLayout {
    std::uint16_t format = 0;  // 1: integer PCM
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
    std::uint64_t dataOffset = 0;  // from the start of the file
    std::uint32_t dataSize = 0;    // bytes
};

// Walks the file's chunks to its format and data. Throws AudioClipError naming the file and
// what is wrong: not RIFF/WAVE, a truncated or zero-rate format, data before the format or
// larger than the file, no format or no data.
WavLayout ReadWavLayout(const std::string& path);

}  // namespace skirmish::engine
