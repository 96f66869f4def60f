/*
 * Compares the countdown's box and text with what the previous frame left and turns the
 * differences into one-shot sounds.
 */
#include "app/countdown_ticks.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/widgets.h"

namespace skirmish {

void CountdownTicks::LateUpdate() {
    const bool showing = box && box->activeInHierarchy() && text;
    engine::AudioSource* speaker = source.get();
    if (showing && text->text != shown_) {
        shown_ = text->text;
        if (speaker && tick && !shown_.empty()) {
            speaker->PlayOneShot(tick);
        }
    } else if (!showing && showing_) {
        // Forgetting the text lets the next countdown tick on its first number even when it equals
        // this one's last.
        shown_.clear();
        if (speaker && done) {
            speaker->PlayOneShot(done);
        }
    }
    showing_ = showing;
}

}  // namespace skirmish
