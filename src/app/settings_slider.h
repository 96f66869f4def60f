#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

// How a settings slider is shown and moved: its value as a filled bar and a number, nudged a
// step at a time by its minus and plus buttons (the keys and the controller press those), or set
// by a click along the bar.
class SettingsSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;  // the object's own when unset
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> valueText;
    float step = 0.1f;
    std::function<std::string(float)> format;  // the number as it reads

    void Awake() override;
    void LateUpdate() override;

    void Nudge(int steps);
    // A click at `fraction` (0 the left end, 1 the right) along the bar.
    void SetFraction(float fraction);
};

}  // namespace skirmish
