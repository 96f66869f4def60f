// Every SDL call of the audio facility lives in this file.
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace skirmish::engine {
namespace {

constexpr int kMaxVoices = 256;
constexpr float kMinPitch = 0.1f;  // resampling below this would make huge buffers
constexpr float kMaxPitch = 3.0f;

// A clip's samples in the device format at one playback rate.
struct Sample {
    Mix_Chunk* chunk = nullptr;
    Uint8* resampled = nullptr;  // owned when the chunk plays a resampled copy
};

class SdlAudioBackend final : public AudioDeviceBackend {
public:
    SdlAudioBackend(std::string driver, int voices)
        : driver_(std::move(driver)), owner_(static_cast<std::size_t>(voices), 0) {
        Mix_QuerySpec(&frequency_, &format_, &speakers_);
    }
    ~SdlAudioBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [key, sample] : samples_) {
            Free(sample);
        }
        for (auto& [path, chunk] : originals_) {
            if (chunk) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const std::string& driver() const override { return driver_; }

    VoiceId Start(const AudioClip& clip, float gain, float pitch, bool loop) override {
        Mix_Chunk* chunk = SampleFor(clip, pitch);
        if (!chunk) {
            return 0;
        }
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && Grow()) {
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) {
            if (!warnedFull_) {
                warnedFull_ = true;
                Log::Warning("Audio: all " + std::to_string(owner_.size()) + " voices are busy; '" +
                             clip.name() + "' and further sounds are dropped until one frees");
            }
            return 0;
        }
        const VoiceId voice = ++next_;
        const auto slot = static_cast<std::size_t>(channel);
        if (owner_[slot] != 0) {
            channels_.erase(owner_[slot]);
        }
        owner_[slot] = voice;
        channels_.emplace(voice, channel);
        Mix_Volume(channel, Volume(gain));
        return voice;
    }

    void SetGain(VoiceId voice, float gain) override {
        if (const int channel = ChannelOf(voice); channel >= 0) {
            Mix_Volume(channel, Volume(gain));
        }
    }
    void SetPaused(VoiceId voice, bool paused) override {
        if (const int channel = ChannelOf(voice); channel >= 0) {
            paused ? Mix_Pause(channel) : Mix_Resume(channel);
        }
    }
    void Stop(VoiceId voice) override {
        if (const int channel = ChannelOf(voice); channel >= 0) {
            Mix_HaltChannel(channel);
            Release(voice, channel);
        }
    }
    void Finished(VoiceId voice) override {
        if (const int channel = ChannelOf(voice); channel >= 0) {
            Release(voice, channel);
        }
    }
    bool IsSounding(VoiceId voice) const override {
        const int channel = ChannelOf(voice);
        return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
    }

private:
    static int Volume(float gain) {
        return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // A channel still belongs to a voice until another voice starts on it; ids are never reused,
    // so a stale id can never reach a newer sound.
    int ChannelOf(VoiceId voice) const {
        const auto it = channels_.find(voice);
        return it == channels_.end() ? -1 : it->second;
    }
    void Release(VoiceId voice, int channel) {
        channels_.erase(voice);
        owner_[static_cast<std::size_t>(channel)] = 0;
    }

    bool Grow() {
        if (owner_.size() >= kMaxVoices) {
            return false;
        }
        const std::size_t size = std::min<std::size_t>(owner_.size() * 2, kMaxVoices);
        Mix_AllocateChannels(static_cast<int>(size));
        owner_.resize(size, 0);
        return true;
    }

    Mix_Chunk* Original(const AudioClip& clip) {
        if (const auto it = originals_.find(clip.path()); it != originals_.end()) {
            return it->second;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
        if (!chunk) {
            Log::Warning("Audio: cannot load " + clip.path() + " for '" + clip.name() + "' (" +
                         Mix_GetError() + "); it plays silently");
        }
        originals_.emplace(clip.path(), chunk);
        return chunk;
    }

    Mix_Chunk* SampleFor(const AudioClip& clip, float pitch) {
        if (clip.path().empty()) {
            if (silentClips_.insert(clip.name()).second) {
                Log::Warning("Audio: clip '" + clip.name() +
                             "' has no sound file; it plays silently");
            }
            return nullptr;
        }
        Mix_Chunk* original = Original(clip);
        if (!original) {
            return nullptr;
        }
        // Rates are bucketed to hundredths so a random pitch per shot does not fill memory.
        const int bucket =
            static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100));
        if (bucket == 100) {
            return original;
        }
        const auto key = std::make_pair(clip.path(), bucket);
        if (const auto it = samples_.find(key); it != samples_.end()) {
            return it->second.chunk ? it->second.chunk : original;
        }
        Sample sample = Resample(*original, bucket / 100.0);
        samples_.emplace(key, sample);
        return sample.chunk ? sample.chunk : original;
    }

    // Plays faster by `rate` by treating the samples as recorded at frequency * rate.
    Sample Resample(const Mix_Chunk& original, double rate) const {
        SDL_AudioCVT cvt;
        const int from = static_cast<int>(std::lround(frequency_ * rate));
        if (SDL_BuildAudioCVT(&cvt, format_, static_cast<Uint8>(speakers_), from, format_,
                              static_cast<Uint8>(speakers_), frequency_) < 0) {
            Log::Warning(std::string("Audio: cannot resample for pitch (") + SDL_GetError() +
                         "); playing at the normal rate");
            return {};
        }
        cvt.len = static_cast<int>(original.alen);
        cvt.buf = static_cast<Uint8*>(
            SDL_malloc(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult)));
        if (!cvt.buf) {
            return {};
        }
        SDL_memcpy(cvt.buf, original.abuf, original.alen);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            SDL_free(cvt.buf);
            return {};
        }
        const int length = cvt.needed ? cvt.len_cvt : cvt.len;
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(length));
        if (!chunk) {
            SDL_free(cvt.buf);
            return {};
        }
        return Sample{chunk, cvt.buf};
    }

    static void Free(Sample& sample) {
        if (sample.chunk) {
            Mix_FreeChunk(sample.chunk);  // a quick-loaded chunk does not own its buffer
        }
        SDL_free(sample.resampled);
        sample = {};
    }

    std::string driver_;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int speakers_ = 0;                           // output channels (2: stereo)
    std::vector<VoiceId> owner_;                 // per mixing channel: the voice last started on it
    std::unordered_map<VoiceId, int> channels_;  // voice -> mixing channel
    VoiceId next_ = 0;
    bool warnedFull_ = false;
    std::map<std::string, Mix_Chunk*> originals_;  // null: the file failed to load
    std::map<std::pair<std::string, int>, Sample> samples_;
    std::set<std::string> silentClips_;
};

std::weak_ptr<SdlAudioBackend> g_device;

std::shared_ptr<AudioBackend> Silent(const std::string& why) {
    Log::Warning("Audio: no sound device (" + why + "); the game plays silently");
    return std::make_shared<SilentAudioBackend>();
}

}  // namespace

std::shared_ptr<AudioBackend> OpenAudioDevice(const AudioDeviceOptions& options) {
    if (auto live = g_device.lock()) {
        return live;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Silent(std::string("SDL audio: ") + SDL_GetError());
    }
    // Let the device choose its own rate and format when it cannot give ours: SDL converts.
    if (Mix_OpenAudioDevice(options.frequency, MIX_DEFAULT_FORMAT, options.channels,
                            options.chunkSize, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent(why);
    }
    const int voices = std::clamp(options.voices, 1, kMaxVoices);
    Mix_AllocateChannels(voices);
    const char* driver = SDL_GetCurrentAudioDriver();
    auto device = std::make_shared<SdlAudioBackend>(driver ? driver : "unknown", voices);
    g_device = device;
    Log::Info("Audio: playing through the '" + device->driver() + "' driver");
    return device;
}

}  // namespace skirmish::engine
