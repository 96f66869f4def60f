#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

class UiManager;

// Carries the match's sound requests to the sound service: the HUD's (start line, clicks,
// headshot, victory and defeat lines, victory music) and the hub's kill line for the player's
// kills. Subscribed while enabled; with no live service the requests are dropped.
class MatchSoundCues : public engine::Component {
public:
    engine::Ref<UiManager> ui;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription uiSounds_;
    engine::Subscription killSounds_;
};

}  // namespace skirmish
