#include "props/sequence_activator.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace skirmish {

void SequenceActivator::OnEnable() {
    _ac = gameObject().GetComponent<engine::AudioSource>();
    // A reveal interrupted by a disable starts over: hide everything first, then begin.
    StopAllRoutines();
    for (const sequence& step : _sequence) {
        if (engine::GameObject* g = step._g.get()) {
            g->SetActive(false);
        }
    }
    StartRoutine(Reveal());
}

engine::Routine SequenceActivator::Reveal() {
    // By index: the list may be edited while the reveal runs.
    for (std::size_t i = 0; i < _sequence.size(); ++i) {
        co_await engine::WaitForSecondsRealtime(_sequence[i]._time);
        if (i >= _sequence.size()) {
            break;
        }
        if (engine::GameObject* g = _sequence[i]._g.get()) {
            g->SetActive(true);
        }
        if (_sequence[i]._audio) {
            PlaySound(_sequence[i]._audio);
        }
    }
}

void SequenceActivator::PlaySound(engine::AudioClipPtr _audio) {
    if (engine::AudioSource* source = _ac.get(); source && _audio) {
        source->PlayOneShot(std::move(_audio));
    }
}

}  // namespace skirmish
