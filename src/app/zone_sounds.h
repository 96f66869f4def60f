#pragma once

#include "hud/capture_zone_view.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class AudioSource;
}

// Tells the player by ear when the capture zone changes hands: a rising chime when the
// player's team (team 1) takes it, a falling one when the other team does.
class ZoneSounds : public engine::Component {
public:
    engine::Ref<CaptureZoneView> zone;
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr captured;
    engine::AudioClipPtr lost;

    void LateUpdate() override;

private:
    ZoneHolder heard_ = ZoneHolder::Nobody;
};

}  // namespace skirmish
