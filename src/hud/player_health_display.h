#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class Image;
class Text;
}  // namespace engine

// The player's own hit points on the HUD: a bar filled by the share left, green while the
// player is well, amber when hurt and red near death, and the number itself. Redrawn every
// frame from the player, so heals, hits and respawns all show without being told.
class PlayerHealthDisplay : public engine::Component {
public:
    static constexpr float kHurtBelow = 0.5f;  // share of the maximum
    static constexpr float kCriticalBelow = 0.25f;
    static constexpr engine::Color kWell{0.3f, 0.85f, 0.35f, 1.0f};
    static constexpr engine::Color kHurt{1.0f, 0.7f, 0.15f, 1.0f};
    static constexpr engine::Color kCritical{0.95f, 0.2f, 0.15f, 1.0f};

    engine::Ref<engine::FirstPersonPlayer> _player;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Text> valueText;

    void Start() override;
    void LateUpdate() override { Redraw(); }
    void Redraw();
};

}  // namespace skirmish
