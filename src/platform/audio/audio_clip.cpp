/*
 * Builds clips by working out a sound file's length without keeping its samples. FromFile picks
 * the reader by extension: WAV lengths come from the header layout, Ogg Vorbis lengths from
 * stb_vorbis.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/audio/wav_layout.h"

namespace skirmish::engine {

// A NaN, infinite or negative length becomes 0, so length() is always finite and not negative.
AudioClip::AudioClip(std::string name, double lengthSeconds, std::string path)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) ? std::max(0.0, lengthSeconds) : 0.0),
      path_(std::move(path)) {}

std::shared_ptr<const AudioClip> AudioClip::FromWavFile(const std::string& path) {
    const WavLayout layout = ReadWavLayout(path);
    // Integer division drops a partial last frame: 10 data bytes at 4 bytes a frame count as 2
    // frames, or 8 bytes.
    const std::uint64_t frames = layout.dataSize / layout.blockAlign;
    const double seconds =
        static_cast<double>(frames * layout.blockAlign) / static_cast<double>(layout.byteRate);
    return std::make_shared<const AudioClip>(std::filesystem::path(path).stem().string(), seconds,
                                             path);
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::string& path) {
    const std::filesystem::path file(path);
    // The comparison is case-sensitive, so "a.WAV" ends in the unknown-kind error below.
    if (file.extension() == ".wav") {
        return FromWavFile(path);
    }
    if (file.extension() != ".ogg") {
        throw AudioClipError("sound file " + path +
                             ": unknown kind of sound file (.ogg and .wav play)");
    }
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (!vorbis) {
        throw AudioClipError(
            "sound file " + path +
            (std::filesystem::exists(file)
                 ? ": not a readable Ogg Vorbis file (error " + std::to_string(error) + ")"
                 : std::string(": cannot be opened")));
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // The count is per channel, so it is divided by the sample rate alone: 88200 at 44100 Hz is 2
    // seconds, mono or stereo.
    const unsigned frames = stb_vorbis_stream_length_in_samples(vorbis);
    stb_vorbis_close(vorbis);
    if (frames == 0 || info.sample_rate == 0) {
        throw AudioClipError("sound file " + path + ": holds no samples");
    }
    return std::make_shared<const AudioClip>(file.stem().string(),
                                             static_cast<double>(frames) / info.sample_rate, path);
}

}  // namespace skirmish::engine
