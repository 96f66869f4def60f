/*
 * Records voices in a list instead of playing them, and updates their state as calls arrive. Start
 * appends and hands out ids, Live lets the setters touch only voices that have not ended, and the
 * query methods read the list back. Entries are not removed, which keeps an id valid as a place in
 * the list.
 */
#include "platform/audio/recording_audio_backend.h"

#include <algorithm>

namespace skirmish::engine {

VoiceId RecordingAudioBackend::Start(const AudioClip& clip, float gain, float pitch, bool loop,
                                     float pan) {
    Voice voice;
    // Ids are the index plus one, so the first voice is 1 and 0 stays free to mean no voice.
    voice.id = voices_.size() + 1;
    voice.clip = clip.name();
    voice.gain = gain;
    voice.pitch = pitch;
    voice.loop = loop;
    voice.pan = pan;
    voices_.push_back(voice);
    return voice.id;
}

// The pointer goes into voices_, so a later Start may invalidate it.
const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId voice) const {
    if (voice == 0 || voice > voices_.size()) {
        return nullptr;
    }
    return &voices_[voice - 1];
}

RecordingAudioBackend::Voice* RecordingAudioBackend::Live(VoiceId voice) {
    auto* v = const_cast<Voice*>(Find(voice));
    // Stopped and finished are final: a late SetGain or SetPaused cannot alter the record of a
    // voice that has ended.
    return v && (v->state == State::Playing || v->state == State::Paused) ? v : nullptr;
}

void RecordingAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Live(voice)) {
        v->gain = gain;
    }
}

void RecordingAudioBackend::SetPan(VoiceId voice, float pan) {
    if (Voice* v = Live(voice)) {
        v->pan = pan;
    }
}

void RecordingAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Live(voice)) {
        v->state = paused ? State::Paused : State::Playing;
    }
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Live(voice)) {
        v->state = State::Stopped;
    }
}

void RecordingAudioBackend::Finished(VoiceId voice) {
    if (Voice* v = Live(voice)) {
        v->state = State::Finished;
    }
}

std::vector<RecordingAudioBackend::Voice> RecordingAudioBackend::Sounding() const {
    std::vector<Voice> live;
    std::copy_if(voices_.begin(), voices_.end(), std::back_inserter(live), [](const Voice& v) {
        return v.state == State::Playing || v.state == State::Paused;
    });
    return live;
}

int RecordingAudioBackend::StartCount(std::string_view clip) const {
    // Counts ended voices as well as live ones.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [&](const Voice& v) { return v.clip == clip; }));
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Last(std::string_view clip) const {
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it) {
        if (it->clip == clip) {
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace skirmish::engine
