#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"

namespace skirmish::engine {

class AudioMixer;

// A bus of a mixer that sources feed. Its loudness follows one of the mixer's exposed volume
// parameters (or none: 0 dB).
class AudioMixerGroup {
public:
    AudioMixerGroup(std::weak_ptr<AudioMixer> mixer, std::string name, std::string volumeParameter)
        : mixer_(std::move(mixer)),
          name_(std::move(name)),
          volumeParameter_(std::move(volumeParameter)) {}

    const std::string& name() const { return name_; }
    const std::string& volumeParameter() const { return volumeParameter_; }
    std::shared_ptr<AudioMixer> mixer() const { return mixer_.lock(); }
    // The linear gain the group applies now, the mixer's master volume included (1 when its
    // mixer is gone).
    float gain() const;

private:
    std::weak_ptr<AudioMixer> mixer_;
    std::string name_;
    std::string volumeParameter_;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

// Volume parameters in decibels that settings screens set by name ("SfxVolume" = 0 for on, -80
// for off). Values are kept within -80..+20 dB; -80 dB and below is silence. Unknown names are
// refused: SetFloat logs a warning naming the parameter and returns false, GetFloat returns
// false and leaves its output alone.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;
    // Exposed by the settings: every group's gain is multiplied by it.
    static constexpr const char* kMasterVolume = "MasterVolume";

    static std::shared_ptr<AudioMixer> Create(std::string name);

    const std::string& name() const { return name_; }

    void ExposeParameter(std::string name, float decibels = 0.0f);
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // A new group whose volume follows `volumeParameter` (exposed here if it is not yet).
    AudioMixerGroupPtr AddGroup(std::string name, std::string volumeParameter = {});
    // A parameter every group follows on top of its own (a master volume; exposed here if it
    // is not yet).
    void SetMasterParameter(std::string name);
    const std::string& masterParameter() const { return master_; }
    AudioMixerGroupPtr FindGroup(std::string_view name) const;

    // Raised after a parameter changed value; playing sources follow it at once.
    Event<>& changed() { return changed_; }

private:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    struct Parameter {
        std::string name;
        float decibels;
    };
    const Parameter* Find(std::string_view name) const;

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::string master_;
    Event<> changed_;
};

// 10^(dB / 20), and exactly 0 at or below the mixer's floor.
float DecibelsToGain(float decibels);

}  // namespace skirmish::engine
