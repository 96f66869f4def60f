#include "app/settings_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/widgets.h"

namespace skirmish {

void SettingsSlider::Awake() {
    if (!slider) {
        slider = gameObject().GetComponent<engine::Slider>();
    }
}

void SettingsSlider::LateUpdate() {
    const engine::Slider* s = slider.get();
    if (!s) {
        return;
    }
    if (engine::Image* bar = fill.get()) {
        bar->SetFillAmount(s->normalizedValue());
    }
    if (engine::Text* text = valueText.get()) {
        text->text = format ? format(s->value()) : std::to_string(s->value());
    }
}

void SettingsSlider::Nudge(int steps) {
    engine::Slider* s = slider.get();
    if (!s || step <= 0.0f) {
        return;
    }
    // On the grid of steps from the low end, so a value read from the store off the grid comes
    // back onto it instead of keeping its odd remainder.
    const float index = std::round((s->value() - s->minValue) / step) + static_cast<float>(steps);
    s->SetValue(s->minValue + index * step);
}

void SettingsSlider::SetFraction(float fraction) {
    engine::Slider* s = slider.get();
    if (!s) {
        return;
    }
    const float value =
        s->minValue + std::clamp(fraction, 0.0f, 1.0f) * (s->maxValue - s->minValue);
    s->SetValue(step > 0.0f ? s->minValue + std::round((value - s->minValue) / step) * step
                            : value);
}

}  // namespace skirmish
