/*
 * Keeps a list of playbacks whose progress is computed from the engine's unscaled clock, and
 * drives device voices to match. A playback stores a position and the time it was taken;
 * PositionOf extrapolates from them, so Rebase has to run before the pitch or the pause flag
 * changes. Play and PlayOneShot add entries, StartVoice and EndVoice tie them to device voices,
 * and Reap removes those the clock says are over. Gain goes through GainOf, which reads the shared
 * placement_, so placement_ has to be brought up to date first.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

#include <glm/geometric.hpp>

namespace skirmish::engine {
namespace {
constexpr float kMaxPitch = 3.0f;
// NaN needs its own test because std::clamp would return it unchanged.
float Sanitize(float v, float lo, float hi, float fallback) {
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}
}  // namespace

AudioSource::~AudioSource() {
    for (Playback& p : playbacks_) {
        EndVoice(p, true);
    }
}

double AudioSource::Now() const {
    return engine().time().unscaledTime;
}

double AudioSource::PositionOf(const Playback& p, double now) const {
    if (paused_ || !p.started) {
        return p.position;
    }
    // With position 1, anchor 10 and pitch 2, a now of 11.5 gives 1 + 1.5 * 2 = 4 seconds. A
    // looping playback counts on past the clip's length; time() folds it back.
    return p.position + (now - p.anchor) * pitch_;
}

bool AudioSource::Ended(const Playback& p, double now) const {
    return !p.looping && PositionOf(p, now) + kTimeEpsilon >= p.clip->length();
}

float AudioSource::GainOf(const Playback& p) const {
    if (mute_) {
        return 0.0f;
    }
    return volume_ * p.volumeScale * (output_ ? output_->gain() : 1.0f) * placement_.gain;
}

AudioSource::Placement AudioSource::Place() const {
    const float blend = std::isnan(spatialBlend) ? 0.0f : std::clamp(spatialBlend, 0.0f, 1.0f);
    const AudioListener* listener = blend > 0.0f ? AudioListener::current() : nullptr;
    if (!listener) {
        return {};
    }
    const Transform& ears = listener->transform();
    const glm::vec3 offset = transform().position() - ears.position();
    const float distance = glm::length(offset);
    // Keeps far above zero as well, so the division by 0.25 * far is defined.
    const float near = std::max(minDistance, 0.01f);
    const float far = std::max(maxDistance, near);
    float gain = 1.0f;
    if (distance > near) {
        // The last quarter of the range fades to nothing, so a sound never stops at full tilt.
        const float fade = std::clamp((far - distance) / (0.25f * far), 0.0f, 1.0f);
        // With minDistance 2 and maxDistance 80, a distance of 70 gives a fade of 10 / 20 = 0.5
        // and a gain of 2 / 70 * 0.5, about 0.014.
        gain = near / distance * fade;
    }
    // The source's direction measured along the listener's right: positive to the right, 0
    // straight ahead or behind. At almost no distance there is no direction to work out, so the
    // sound stays centred.
    const float side = distance > 1e-3f ? glm::dot(offset / distance, ears.right()) : 0.0f;
    // A blend of 0.5 with a gain of 0.2 gives 0.5 + 0.5 * 0.2 = 0.6, as the plain share stays at
    // full volume.
    return {1.0f - blend + blend * gain, std::clamp(side * blend, -1.0f, 1.0f)};
}

bool AudioSource::CanPlay(const char* operation) const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Log::Warning("AudioSource on '" + gameObject().name() + "': " + operation +
                 " ignored, the source is disabled or its object inactive");
    return false;
}

// Folds the time since the anchor into position under the current pitch and pause state. After 2
// seconds at pitch 1, switching to pitch 2 without this would make the position jump from 2 to 4.
void AudioSource::Rebase(double now) {
    for (Playback& p : playbacks_) {
        p.position = PositionOf(p, now);
        p.anchor = now;
    }
}

void AudioSource::StartVoice(Playback& p) {
    std::shared_ptr<AudioBackend> backend = AudioOutput::Current();
    p.started = true;
    p.anchor = Now();
    // Voice ids belong to the backend that gave them, so the playback remembers which one. The
    // reference is weak: once that backend is gone, there is nothing left to call.
    p.backend = backend;
    p.voiceLoops = p.looping;
    placement_ = backend->audible() ? Place() : Placement{};
    p.voice = backend->Start(*p.clip, GainOf(p), pitch_, p.looping, placement_.pan);
}

// cut chooses between stopping a voice midway and reporting that it played out. Clearing the id
// makes a second call do nothing.
void AudioSource::EndVoice(Playback& p, bool cut) {
    if (p.voice == 0) {
        return;
    }
    if (auto backend = p.backend.lock()) {
        // A looping voice never ends on its own, so it is cut even when its model has ended.
        if (cut || p.voiceLoops) {
            backend->Stop(p.voice);
        } else {
            backend->Finished(p.voice);
        }
    }
    p.voice = 0;
}

void AudioSource::Reap() {
    const double now = Now();
    std::erase_if(playbacks_, [&](Playback& p) {
        if (!Ended(p, now)) {
            return false;
        }
        EndVoice(p, false);
        return true;
    });
}

void AudioSource::StopMain() {
    std::erase_if(playbacks_, [&](Playback& p) {
        if (!p.main) {
            return false;
        }
        EndVoice(p, true);
        return true;
    });
}

void AudioSource::PushGains() {
    for (const Playback& p : playbacks_) {
        if (auto backend = p.backend.lock(); backend && p.voice != 0) {
            backend->SetGain(p.voice, GainOf(p));
        }
    }
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) {
        return;
    }
    StopMain();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Sanitize(volume, 0.0f, 1.0f, volume_);
    PushGains();
}

void AudioSource::SetPitch(float pitch) {
    Rebase(Now());
    pitch_ = Sanitize(pitch, 0.0f, kMaxPitch, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) {
        return;
    }
    loop_ = loop;
    const double now = Now();
    for (Playback& p : playbacks_) {
        if (!p.main) {
            continue;
        }
        // Turning the loop off at position 7.5 of a 3-second clip folds it to 1.5, leaving 1.5
        // seconds at pitch 1; unfolded, Ended would be true at once. voiceLoops stays true, which
        // makes EndVoice stop the device voice.
        if (!loop) {
            // Finish the cycle in progress, then end; the device voice is cut at that moment.
            p.position = std::fmod(PositionOf(p, now), p.clip->length());
            p.anchor = now;
            p.looping = false;
        } else if (!paused_) {
            // A device voice cannot start looping midway: restart the clip as a loop.
            EndVoice(p, true);
            p.looping = true;
            p.position = 0.0;
            StartVoice(p);
        } else {
            EndVoice(p, true);
            p.looping = true;
            p.started = false;  // started afresh, looping, by UnPause
            p.position = 0.0;
        }
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushGains();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupPtr group) {
    output_ = std::move(group);
    if (isActiveAndEnabled()) {
        Subscribe();
    }
    PushGains();
}

void AudioSource::Subscribe() {
    mixerChanged_.Reset();
    if (output_) {
        if (auto mixer = output_->mixer()) {
            mixerChanged_ = mixer->changed().Subscribe([this] { PushGains(); });
        }
    }
}

void AudioSource::Play() {
    if (!CanPlay("Play()")) {
        return;
    }
    if (!clip_) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': Play() with no clip");
        return;
    }
    // Reap goes first so that a main clip that already played out is reported as finished, not
    // stopped. StopMain precedes UnPause, which would otherwise resume the old main clip.
    Reap();
    StopMain();
    UnPause();
    Playback p;
    p.clip = clip_;
    p.main = true;
    p.looping = loop_;
    // Checked after StopMain, so an empty clip still silences the previous one. A zero length must
    // not get into playbacks_, as time() and SetLoop take fmod by it.
    if (clip_->length() <= 0.0) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': clip '" + clip_->name() +
                     "' is empty; nothing plays");
        return;
    }
    StartVoice(p);
    playbacks_.push_back(std::move(p));
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanPlay("PlayOneShot()")) {
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': PlayOneShot() with no clip");
        return;
    }
    if (clip->length() <= 0.0) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': clip '" + clip->name() +
                     "' is empty; nothing plays");
        return;
    }
    Reap();
    Playback p;
    p.clip = std::move(clip);
    // NaN counts as 1 and a negative scale as 0; there is no ceiling.
    p.volumeScale = std::isnan(volumeScale) ? 1.0f : std::max(0.0f, volumeScale);
    p.anchor = Now();
    // While paused the entry is only queued, with started false; UnPause gives it a voice.
    if (!paused_) {
        StartVoice(p);
    }
    playbacks_.push_back(std::move(p));
}

void AudioSource::Pause() {
    if (paused_ || !isPlaying()) {
        return;
    }
    // Must precede paused_ = true, after which PositionOf returns the stored position and the time
    // since the anchor would be lost.
    Rebase(Now());
    paused_ = true;
    for (const Playback& p : playbacks_) {
        if (auto backend = p.backend.lock(); backend && p.voice != 0) {
            backend->SetPaused(p.voice, true);
        }
    }
}

void AudioSource::UnPause() {
    if (!paused_) {
        return;
    }
    // Runs while paused_ is still true, so positions stay frozen and only the anchors move to now.
    // A clip paused at 4 seconds for 10 seconds goes on from 4, not 14.
    Rebase(Now());
    paused_ = false;
    for (Playback& p : playbacks_) {
        // Entries without a voice yet: one-shots queued during the pause, or a main clip that
        // SetLoop set back to its start.
        if (!p.started) {
            const double position = p.position;
            StartVoice(p);
            p.position = position;
        } else if (auto backend = p.backend.lock(); backend && p.voice != 0) {
            backend->SetPaused(p.voice, false);
        }
    }
}

void AudioSource::Stop() {
    for (Playback& p : playbacks_) {
        EndVoice(p, true);
    }
    playbacks_.clear();
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (paused_) {
        return false;
    }
    const double now = Now();
    return std::any_of(playbacks_.begin(), playbacks_.end(),
                       [&](const Playback& p) { return !Ended(p, now); });
}

double AudioSource::time() const {
    const double now = Now();
    for (const Playback& p : playbacks_) {
        if (p.main && !Ended(p, now)) {
            const double position = PositionOf(p, now);
            return p.looping ? std::fmod(position, p.clip->length()) : position;
        }
    }
    return 0.0;
}

int AudioSource::oneShotCount() const {
    const double now = Now();
    return static_cast<int>(
        std::count_if(playbacks_.begin(), playbacks_.end(),
                      [&](const Playback& p) { return !p.main && !Ended(p, now); }));
}

void AudioSource::OnEnable() {
    Subscribe();
    if (playOnAwake && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    mixerChanged_.Reset();
}

void AudioSource::HoldWithGame() {
    const bool hold = spatialBlend > 0.0f && engine().time().timeScale <= 0.0;
    // isPlaying() is false on a source that the caller paused, so heldByGame_ is set only for a
    // pause made here and the resume leaves the caller's own pause alone.
    if (hold && !heldByGame_ && isPlaying()) {
        Pause();
        heldByGame_ = true;
    } else if (!hold && heldByGame_) {
        heldByGame_ = false;
        UnPause();
    }
}

void AudioSource::LateUpdate() {
    Reap();
    HoldWithGame();
    if (spatialBlend <= 0.0f || playbacks_.empty()) {
        return;
    }
    // Sources and the listener move every frame: follow them while anything sounds.
    placement_ = AudioOutput::Current()->audible() ? Place() : Placement{};
    for (const Playback& p : playbacks_) {
        if (auto backend = p.backend.lock(); backend && p.voice != 0) {
            backend->SetGain(p.voice, GainOf(p));
            backend->SetPan(p.voice, placement_.pan);
        }
    }
}

}  // namespace skirmish::engine
