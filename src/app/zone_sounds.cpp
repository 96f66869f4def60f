/*
 * Compares the zone's holder with the last one heard and plays a clip on a change; a change to
 * neither team is remembered silently, so a retake sounds again.
 */
#include "app/zone_sounds.h"

#include "platform/audio/audio_source.h"

namespace skirmish {

void ZoneSounds::LateUpdate() {
    const CaptureZoneView* view = zone.get();
    if (!view || !view->isActiveAndEnabled()) {
        return;
    }
    const ZoneHolder now = view->holder();
    if (now == heard_) {
        return;
    }
    heard_ = now;
    const engine::AudioClipPtr& clip =
        now == ZoneHolder::Team1 ? captured : (now == ZoneHolder::Team2 ? lost : nullptr);
    if (clip && source) {
        source->PlayOneShot(clip);
    }
}

}  // namespace skirmish
