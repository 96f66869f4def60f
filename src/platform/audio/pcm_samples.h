#pragma once

#include <memory>
#include <string>
#include <vector>

namespace skirmish::engine {

// A clip's decoded samples: float frames in -1..1, interleaved when there are two channels.
struct PcmSamples {
    int rate = 0;
    int channels = 1;  // 1 or 2
    std::vector<float> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

using PcmSamplesPtr = std::shared_ptr<const PcmSamples>;

// Decodes an Ogg Vorbis (.ogg) or 16-bit PCM RIFF/WAVE (.wav) file. Throws AudioClipError
// naming the file and what is wrong with it.
PcmSamplesPtr DecodeSoundFile(const std::string& path);

}  // namespace skirmish::engine
