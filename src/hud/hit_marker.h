#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Image;
}

class PlayerShots;

// The marks round the crosshair that tell the player a bullet hurt someone: white for a hit,
// gold for a headshot, red and larger for a kill. They show at once and fade over
// kShowSeconds of real time, so a burst of hits keeps them lit.
class HitMarker : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.3f;

    engine::Ref<engine::Image> marker;
    engine::Ref<PlayerShots> shots;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // One hit landed: shows the marker afresh.
    void Show(bool killed, bool headshot);
    float remaining() const { return remaining_; }

private:
    void Apply();

    float remaining_ = 0.0f;
    bool killed_ = false;
    bool headshot_ = false;
    engine::Subscription landedSub_;
};

}  // namespace skirmish
