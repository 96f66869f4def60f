/*
 * Turns a sound file into the float samples that SoftwareMixer plays. DecodeSoundFile picks a
 * decoder by the file's extension; both decoders scale 16-bit samples to floats, keep the channels
 * interleaved and report problems through Fail, which puts the path in front of the reason.
 */
#include "platform/audio/pcm_samples.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_layout.h"

namespace skirmish::engine {
namespace {

AudioClipError Fail(const std::string& path, const std::string& why) {
    return AudioClipError("sound file " + path + ": " + why);
}

PcmSamplesPtr DecodeOgg(const std::string& path) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &decoded);
    // stb_vorbis returns a negative count on failure and the frames per channel otherwise; an
    // empty stream is refused too. The buffer it hands over comes from malloc, hence std::free.
    if (frames <= 0 || !decoded) {
        std::free(decoded);
        throw Fail(path, "not a readable Ogg Vorbis file");
    }
    if (channels < 1 || channels > 2) {
        std::free(decoded);
        throw Fail(path, std::to_string(channels) + " channels (only mono and stereo play)");
    }
    auto pcm = std::make_shared<PcmSamples>();
    pcm->rate = rate;
    pcm->channels = channels;
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    pcm->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // -32768 becomes -1.0 and 32767 lands just under 1.0.
        pcm->samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
    }
    std::free(decoded);
    return pcm;
}

PcmSamplesPtr DecodeWav(const std::string& path) {
    const WavLayout layout = ReadWavLayout(path);
    if (layout.format != 1 || layout.bits != 16 || layout.channels < 1 || layout.channels > 2 ||
        layout.rate == 0) {
        throw Fail(path, "not 16-bit PCM in one or two channels");
    }
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(layout.dataOffset));
    // An odd last byte is dropped: 7 bytes give 3 samples. The bytes go into int16_t as they
    // stand, which relies on a little-endian machine, as WAV samples are little-endian.
    std::vector<std::int16_t> raw(layout.dataSize / 2);
    if (!in.read(reinterpret_cast<char*>(raw.data()),
                 static_cast<std::streamsize>(raw.size() * 2))) {
        throw Fail(path, "cannot read its samples");
    }
    auto pcm = std::make_shared<PcmSamples>();
    pcm->rate = static_cast<int>(layout.rate);
    pcm->channels = layout.channels;
    pcm->samples.reserve(raw.size());
    for (const std::int16_t s : raw) {
        pcm->samples.push_back(static_cast<float>(s) / 32768.0f);
    }
    return pcm;
}

}  // namespace

PcmSamplesPtr DecodeSoundFile(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    // The match is case-sensitive, so .OGG is refused.
    if (extension == ".ogg") {
        // A missing file gets its own message here, since DecodeOgg would call it unreadable;
        // ReadWavLayout makes the same distinction for .wav.
        if (!std::filesystem::exists(path)) {
            throw Fail(path, "cannot be opened");
        }
        return DecodeOgg(path);
    }
    if (extension == ".wav") {
        return DecodeWav(path);
    }
    throw Fail(path, "unknown kind of sound file (.ogg and .wav play)");
}

}  // namespace skirmish::engine
