/*
 * Keeps named decibel values and turns them into the linear gains of groups. A group holds only a
 * weak link to its mixer and looks its parameter up by name on each gain() call, so a SetFloat
 * takes effect at the next query, and changed_ tells listeners when to ask again.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace skirmish::engine {
namespace {
float ClampDecibels(float decibels) {
    return std::clamp(decibels, AudioMixer::kMinDecibels, AudioMixer::kMaxDecibels);
}
}  // namespace

float DecibelsToGain(float decibels) {
    // Written as a negated comparison so that NaN gives silence as well. Above the floor, -20 dB
    // gives 0.1, 0 dB gives 1 and +20 dB gives 10.
    if (!(decibels > AudioMixer::kMinDecibels)) {
        return 0.0f;
    }
    return std::pow(10.0f, ClampDecibels(decibels) / 20.0f);
}

float AudioMixerGroup::gain() const {
    const std::shared_ptr<AudioMixer> mixer = mixer_.lock();
    float decibels = 0.0f;
    if (!mixer) {
        return 1.0f;
    }
    // The master volume, where the mixer exposes one, turns every group down together.
    float master = 0.0f;
    const float masterGain =
        mixer->GetFloat(AudioMixer::kMasterVolume, master) ? DecibelsToGain(master) : 1.0f;
    if (volumeParameter_.empty() || !mixer->GetFloat(volumeParameter_, decibels)) {
        return masterGain;
    }
    // Gains multiply where decibels would add: a group at -20 dB under a master at -20 dB gives
    // 0.1 * 0.1 = 0.01.
    return DecibelsToGain(decibels) * masterGain;
}

// Calls new directly because std::make_shared cannot reach the private constructor. Shared
// ownership is required, as AddGroup hands out weak_from_this().
std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

// The pointer goes into a vector, so it must not be kept across ExposeParameter, which can
// reallocate it.
const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, float decibels) {
    // An existing parameter keeps its present value; `decibels` applies only to a new one.
    if (Find(name)) {
        return;
    }
    parameters_.push_back(Parameter{std::move(name), ClampDecibels(decibels)});
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    auto* p = const_cast<Parameter*>(Find(name));
    if (!p) {
        Log::Warning("AudioMixer '" + name_ + "' has no exposed parameter \"" + std::string(name) +
                     "\"; SetFloat ignored");
        return false;
    }
    // NaN would pass through the clamp and compare unequal even to itself, raising changed_ on
    // every call.
    if (std::isnan(decibels)) {
        Log::Warning("AudioMixer '" + name_ + "': SetFloat(\"" + std::string(name) +
                     "\") refused a NaN value");
        return false;
    }
    // Clamped before comparing, so setting 30 on a parameter already at 20 raises no event.
    const float value = ClampDecibels(decibels);
    if (value != p->decibels) {
        p->decibels = value;
        changed_.Invoke();
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const Parameter* p = Find(name);
    if (!p) {
        return false;
    }
    decibels = p->decibels;
    return true;
}

AudioMixerGroupPtr AudioMixer::AddGroup(std::string name, std::string volumeParameter) {
    if (!volumeParameter.empty()) {
        ExposeParameter(volumeParameter);
    }
    auto group = std::make_shared<AudioMixerGroup>(weak_from_this(), std::move(name),
                                                   std::move(volumeParameter));
    groups_.push_back(group);
    return group;
}

// Names are not checked for duplicates in AddGroup; the group added first is the one found.
AudioMixerGroupPtr AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : groups_) {
        if (group->name() == name) {
            return group;
        }
    }
    return nullptr;
}

}  // namespace skirmish::engine
