#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace skirmish::engine {

// A sound emitter on an object: one main clip (Play, optionally looping) and any number of
// overlapping one-shots (PlayOneShot) on top of it.
//
// Timing is the source's own and follows the engine's real clock, not the scaled one: sound goes
// on while the game is paused with time scale 0, as players expect of music and menu clicks.
// A clip advances at `pitch` seconds per second, so a non-looping clip of length L ends L / pitch
// real seconds after it started; a paused source does not advance.
//
// isPlaying() is true while the main clip or any one-shot is sounding and the source is not
// paused, so "play this line unless the announcer is still talking" works with one-shots.
// Pause() freezes everything on the source; one-shots asked for while paused wait for UnPause().
// Play() restarts the main clip from its beginning (and lifts a pause); Stop() silences all.
// Deactivating the object, disabling or destroying the source stops it.
//
// A positional source (spatialBlend 1) is heard from where its object stands: full volume up to
// minDistance from the listener, then falling as minDistance / distance and fading out to
// nothing at maxDistance, and panned to the side it lies on. Positional sources are the world's
// sounds, so they also hold while the game is paused (time scale 0) and go on when it resumes;
// plain ones (music, announcer, clicks) play on through a pause.
class AudioSource : public Component {
public:
    float spatialBlend = 0.0f;  // 0: plain, 1: positional (values between blend the two)
    float minDistance = 2.0f;   // metres
    float maxDistance = 80.0f;
    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the main clip (one-shots go on).
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to 0..3; 0 holds playback where it is
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);  // silent, but time runs on as if heard
    const AudioMixerGroupPtr& outputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group);
    bool playOnAwake = false;  // plays the clip each time the source is enabled

    void Play();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip (0 when it is not playing).
    double time() const;
    // One-shots started (or waiting for UnPause) that have not played out.
    int oneShotCount() const;

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Playback {
        AudioClipPtr clip;
        float volumeScale = 1.0f;
        bool main = false;
        bool looping = false;     // in the model
        bool voiceLoops = false;  // the device voice was started looping
        double position = 0.0;    // seconds into the clip at `anchor`
        double anchor = 0.0;      // real clock when position was taken
        bool started = false;     // a voice was asked for (one-shots wait while paused)
        VoiceId voice = 0;
        std::weak_ptr<AudioBackend> backend;
    };

    struct Placement {
        float gain = 1.0f;
        float pan = 0.0f;
    };
    // Where the listener hears this source from now.
    Placement Place() const;
    void HoldWithGame();
    double Now() const;
    double PositionOf(const Playback& p, double now) const;
    bool Ended(const Playback& p, double now) const;
    float GainOf(const Playback& p) const;
    bool CanPlay(const char* operation) const;
    void Rebase(double now);
    void StartVoice(Playback& p);
    void EndVoice(Playback& p, bool cut);
    void StopMain();
    void PushGains();
    void Reap();
    void Subscribe();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    bool heldByGame_ = false;  // paused because the game is, to go on when it resumes
    Placement placement_;      // as last worked out
    AudioMixerGroupPtr output_;
    Subscription mixerChanged_;
    std::vector<Playback> playbacks_;
};

}  // namespace skirmish::engine
