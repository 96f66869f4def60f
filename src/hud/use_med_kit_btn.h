#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class Image;
class Routine;
class Text;
}  // namespace engine

// The medikit button: one stored medikit heals the player by 100 hit points after a short
// filling animation. The kit is spent at the press; a press at full health, with none left or
// while a heal runs is ignored.
class UseMedKitBtn : public engine::Component {
public:
    static constexpr float kHealAmount = 100.0f;
    static constexpr float kDelayBeforeFill = 0.1f;

    engine::Ref<engine::Text> healthitsText;  // medikits left
    engine::Ref<engine::Image> fillBar;
    float _healtime = 2.0f;  // seconds of filling before the heal
    bool healing = false;

    void OnEnable() override;
    void Start() override;

    // The button's press.
    void UseHealthKit();

private:
    void Redraw();
    engine::Routine Heal(engine::Ref<engine::FirstPersonPlayer> player);
    engine::FirstPersonPlayer* ThePlayer() const;
};

}  // namespace skirmish
