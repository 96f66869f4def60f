// Every SDL call of the audio facility lives in this file.
#include "platform/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/audio/pcm_samples.h"
#include "platform/audio/software_mixer.h"
#include "platform/core/log.h"

namespace skirmish::engine {
namespace {

// Upper bound for the voice count a caller may ask for; TryOpen clamps the option to 1..256.
constexpr int kMaxVoices = 256;

// Joins two threads around one SoftwareMixer: game calls change voices under the device lock, and
// SDL's audio thread pulls mixed samples through Callback. SDL keeps a raw pointer to this object
// as user data, so the object must stay at its address until the device is closed.
class SdlAudioBackend final : public AudioDeviceBackend {
public:
    SdlAudioBackend(int voices, std::string driver) : mixer_(voices), driver_(std::move(driver)) {}
    // Closing the device comes first because it ends the callbacks, which use mixer_ and
    // frequency_. The subsystem is quit even when no device opened, to balance the successful
    // SDL_InitSubSystem in TryOpen.
    ~SdlAudioBackend() override {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the device on the current driver; false (and `why`) when it cannot.
    bool Open(const AudioDeviceOptions& options, std::string& why) {
        SDL_AudioSpec want{};
        want.freq = options.frequency;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(std::clamp(options.bufferFrames, 64, 8192));
        want.callback = &SdlAudioBackend::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // SDL converts format and channels for us; the rate we follow, as the mixer resamples.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) {
            why = SDL_GetError();
            return false;
        }
        // SDL opens a device paused, so the rate it really granted is stored here before the first
        // callback can read it.
        frequency_ = have.freq;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    const std::string& driver() const override { return driver_; }
    int frequency() const override { return frequency_; }

    VoiceId Start(const AudioClip& clip, float gain, float pitch, bool loop, float pan) override {
        // Decoding happens before the lock is taken, since reading a file while holding it would
        // keep the audio thread waiting and could make the sound drop out.
        PcmSamplesPtr samples = SamplesOf(clip);
        if (!samples) {
            return 0;
        }
        Locked lock(device_);
        const VoiceId voice = mixer_.Start(std::move(samples), gain, pitch, loop, pan);
        // Logged once per backend, or a busy scene would repeat it for each dropped sound.
        if (voice == 0 && !warnedFull_) {
            warnedFull_ = true;
            Log::Info("Audio: all " + std::to_string(mixer_.maxVoices()) + " voices are busy; '" +
                      clip.name() + "' and other sounds quieter than every voice are dropped");
        }
        return voice;
    }
    void SetGain(VoiceId voice, float gain) override {
        Locked lock(device_);
        mixer_.SetGain(voice, gain);
    }
    void SetPan(VoiceId voice, float pan) override {
        Locked lock(device_);
        mixer_.SetPan(voice, pan);
    }
    void SetPaused(VoiceId voice, bool paused) override {
        Locked lock(device_);
        mixer_.SetPaused(voice, paused);
    }
    void Stop(VoiceId voice) override {
        Locked lock(device_);
        mixer_.Stop(voice);
    }
    // The mixer ends a voice when its samples run out; its tail is left to play.
    void Finished(VoiceId) override {}
    bool IsSounding(VoiceId voice) const override {
        Locked lock(device_);
        return mixer_.IsSounding(voice);
    }
    int sounding() const override {
        Locked lock(device_);
        return mixer_.sounding();
    }

private:
    // Holds SDL's device lock for a scope. SDL also holds that lock while it runs the callback, so
    // mixer calls made under it never overlap with Mix.
    class Locked {
    public:
        explicit Locked(SDL_AudioDeviceID device) : device_(device) {
            SDL_LockAudioDevice(device_);
        }
        ~Locked() { SDL_UnlockAudioDevice(device_); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    // Runs on SDL's audio thread with the device lock already held, so it takes none itself. The
    // buffer is zeroed first because SDL 2 does not clear it before the call.
    static void SDLCALL Callback(void* self, Uint8* stream, int bytes) {
        auto* backend = static_cast<SdlAudioBackend*>(self);
        SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
        // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
        backend->mixer_.Mix(reinterpret_cast<float*>(stream),
                            static_cast<std::size_t>(bytes) / (2 * sizeof(float)),
                            backend->frequency_);
    }

    // Returns the decoded samples from the cache or the file, or null when there are none, which
    // makes Start return 0. It runs outside the device lock, which works because the audio thread
    // touches neither decoded_ nor silentClips_.
    PcmSamplesPtr SamplesOf(const AudioClip& clip) {
        if (clip.path().empty()) {
            // insert reports true only for a name not seen before, so each clip name is warned
            // about once.
            if (silentClips_.insert(clip.name()).second) {
                Log::Warning("Audio: clip '" + clip.name() +
                             "' has no sound file; it plays silently");
            }
            return nullptr;
        }
        if (const auto it = decoded_.find(clip.path()); it != decoded_.end()) {
            return it->second;
        }
        PcmSamplesPtr samples;
        try {
            samples = DecodeSoundFile(clip.path());
        } catch (const std::exception& e) {
            Log::Warning(std::string("Audio: cannot load ") + clip.path() + " for '" + clip.name() +
                         "' (" + e.what() + "); it plays silently");
        }
        // A failed load is cached as null too, so the file is not read again and the warning is
        // not repeated on later plays.
        decoded_.emplace(clip.path(), samples);
        return samples;
    }

    SoftwareMixer mixer_;  // touched by the audio thread: only under the device's lock
    std::string driver_;
    SDL_AudioDeviceID device_ = 0;
    int frequency_ = 44100;
    bool warnedFull_ = false;
    std::map<std::string, PcmSamplesPtr> decoded_;  // null: the file failed to load
    std::set<std::string> silentClips_;
};

// Weak, so the device closes when its last user lets go and a later OpenAudioDevice can open a new
// one.
std::weak_ptr<SdlAudioBackend> g_device;

// The device on the driver SDL picks now, or null with the reason.
std::shared_ptr<SdlAudioBackend> TryOpen(const AudioDeviceOptions& options, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // SDL may return null here, which a std::string cannot be built from, hence the "unknown"
    // fallback below.
    const char* driver = SDL_GetCurrentAudioDriver();
    auto device = std::make_shared<SdlAudioBackend>(std::clamp(options.voices, 1, kMaxVoices),
                                                    driver ? driver : "unknown");
    if (!device->Open(options, why)) {
        return nullptr;  // its destructor quits the subsystem again
    }
    return device;
}

}  // namespace

std::shared_ptr<AudioBackend> OpenAudioDevice(const AudioDeviceOptions& options) {
    if (auto live = g_device.lock()) {
        return live;
    }
    std::string why;
    std::shared_ptr<SdlAudioBackend> device = TryOpen(options, why);
    if (!device) {
        // No sound card is no reason to play differently: the dummy driver consumes the
        // samples at the real rate, so everything times as it would with a speaker.
        Log::Warning("Audio: no sound device (" + why + "); playing through the dummy driver");
        // Override priority is needed to win over an SDL_AUDIODRIVER environment variable, which
        // may be what made the first attempt fail.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyWhy;
        device = TryOpen(options, dummyWhy);
        // The hint is undone whether or not the dummy opened, so later SDL audio starts choose
        // their driver as usual.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!device) {
            Log::Warning("Audio: not even the dummy driver opens (" + dummyWhy +
                         "); the game plays silently");
            // The silent backend is not remembered in g_device, so the next call tries the real
            // device again.
            return std::make_shared<SilentAudioBackend>();
        }
    } else {
        Log::Info("Audio: playing through the '" + device->driver() + "' driver at " +
                  std::to_string(device->frequency()) + " Hz");
    }
    g_device = device;
    return device;
}

}  // namespace skirmish::engine
