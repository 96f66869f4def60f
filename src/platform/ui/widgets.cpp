/*
 * Keeps widget state within its limits and works out what canvas groups do to a widget. Setters
 * with a change event limit the new value first, then compare it with the stored one, and raise
 * the event only when the two differ. The WithoutNotify variants share that limiting step but stay
 * silent. Interactability and effective alpha both walk from the widget's own object up through
 * its parents.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/bounded_text.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect.h"

namespace skirmish::engine {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    // A group on the button's own object counts as well. Disabled groups are passed over, and
    // blocking no raycasts locks the button just as being non-interactable does.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->enabled() && (!group->interactable || !group->blocksRaycasts)) {
                return false;
            }
        }
    }
    return true;
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

float Slider::Constrain(float value) const {
    // std::clamp needs its lower bound not to exceed the upper one, so the bounds are ordered
    // first: a slider from 10 down to 0 still clamps to 0..10.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    const float v = Constrain(value);
    if (v == value_) {
        return;
    }
    value_ = v;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0. On a range of 10 to 20, a value of 15
    // gives 0.5.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

std::string InputField::Limit(std::string text) const {
    if (byteLimit > 0 && text.size() > byteLimit) {
        text = std::string(Utf8Prefix(text, byteLimit));
    }
    if (characterLimit <= 0) {
        return text;
    }
    // Count code points, not bytes, so a limit never splits a character.
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes look like 10xxxxxx and are skipped. With a limit of 2, the
        // bytes 61 C3 A9 62 are cut at index 3, where a third character would start.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == characterLimit) {
                text.resize(i);
                break;
            }
            ++count;
        }
    }
    return text;
}

void InputField::SetText(std::string text) {
    std::string limited = Limit(std::move(text));
    if (limited == text_) {
        return;
    }
    text_ = std::move(limited);
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limit(std::move(text));
}

void InputField::EndEdit() {
    onEndEdit.Invoke(text_);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    position = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    if (position == position_) {
        return;
    }
    position_ = position;
    onValueChanged.Invoke(position_);
}

void LayoutGroup::Arrange() {
    // Vertical offsets run downwards from the top edge: with padding.y 5, spacing 2 and rows 20
    // high, the rows land at -5, -27 and -49.
    float offset = direction == Direction::Vertical ? -padding.y : padding.x;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf()) {
            continue;
        }
        UiRect* rect = object.GetComponent<UiRect>();
        if (!rect) {
            continue;
        }
        if (direction == Direction::Vertical) {
            rect->anchor = {0.5f, 1.0f};
            rect->pivot = {0.5f, 1.0f};
            rect->anchoredPosition = {padding.x, offset};
            offset -= rect->size.y + spacing;
        } else {
            rect->anchor = {0.0f, 0.5f};
            rect->pivot = {0.0f, 0.5f};
            rect->anchoredPosition = {offset, -padding.y};
            offset += rect->size.x + spacing;
        }
    }
}

float EffectiveAlpha(const Component& widget) {
    float alpha = 1.0f;
    for (const Transform* t = &widget.transform(); t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->enabled()) {
                alpha *= group->alpha;
            }
        }
    }
    return alpha;
}

}  // namespace skirmish::engine
