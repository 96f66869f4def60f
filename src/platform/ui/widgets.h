#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace skirmish::engine {

// The widget models the game writes to. They hold what a screen shows; the renderer draws them
// and tests read them.

class Text : public Component {
public:
    std::string text;
    Color color = colors::white;
    int fontSize = 24;
    enum class Align { Left, Center, Right } alignment = Align::Left;
};

// A picture by sprite name, tinted, optionally filled partially (health bars, cooldowns) and
// showing a window of its texture (uvRect: x, y, width, height in 0..1).
class Image : public Component {
public:
    // Horizontal fills from the left edge; Radial360 fills clockwise round the middle from the
    // top, as a clock's hand sweeps (the sectors of a wheel, a round timer).
    enum class FillMethod { Horizontal, Radial360 };

    std::string sprite;
    Color color = colors::white;
    float fillAmount = 1.0f;  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    void SetFillAmount(float amount);
};

// Fades and locks a whole panel: children inherit alpha, interactability and input blocking.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Button : public Component {
public:
    // How the focus keys (arrows, Enter, Esc; the controller's d-pad, A, B) treat this button on a
    // screen with a free cursor. Default takes the focus when its screen opens; Back is what Esc
    // / B press; Skip leaves it to the mouse (HUD icons pressed with keys of their own).
    enum class Navigation { Normal, Default, Back, Skip };

    bool interactable = true;
    Navigation navigation = Navigation::Normal;
    Event<> onClick;

    // A listener bound by the scene, as an editor binds a button's event: it stays for as long as
    // the button lives.
    void AddListener(std::function<void()> listener) {
        bound_.push_back(onClick.Subscribe(std::move(listener)));
    }

    // A click as the player would make it: ignored when this button, its object or an enclosing
    // canvas group is not interactable. Returns whether the click was delivered.
    bool Click();
    bool IsInteractable() const;

private:
    std::vector<Subscription> bound_;
};

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamps to the range (rounds for whole numbers) and raises onValueChanged on a change.
    void SetValue(float value);
    // Sets without raising the event (screens that load stored settings use it).
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;

private:
    float Constrain(float value) const;
    float value_ = 0.0f;
};

class InputField : public Component {
public:
    int characterLimit = 0;  // 0: no limit
    // The most bytes the text may take (0: no limit), for a field whose text is stored under a
    // bounded key: typing past it is refused whole characters at a time.
    std::size_t byteLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Typing: applies the character limit (in code points) and raises onValueChanged.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // The player leaves the field: raises onEndEdit with the current text.
    void EndEdit();

private:
    std::string Limit(std::string text) const;
    std::string text_;
};

class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
};

// A scrolling viewport; normalizedPosition (0..1 on each axis, 1 = top for vertical).
class ScrollRect : public Component {
public:
    bool horizontal = false;
    bool vertical = true;
    Event<glm::vec2> onValueChanged;

    glm::vec2 normalizedPosition() const { return position_; }
    void SetNormalizedPosition(glm::vec2 position);
    float verticalNormalizedPosition() const { return position_.y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({position_.x, y}); }
    float horizontalNormalizedPosition() const { return position_.x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, position_.y}); }

private:
    glm::vec2 position_{0.0f, 1.0f};
};

// Stacks its active children (with a UiRect) one after the other, top to bottom or left to
// right, so lists (scoreboard rows, kill-feed lines, shop items) lay themselves out.
class LayoutGroup : public Component {
public:
    enum class Direction { Vertical, Horizontal } direction = Direction::Vertical;
    float spacing = 0.0f;
    glm::vec2 padding{0.0f};

    void LateUpdate() override { Arrange(); }
    void Arrange();
};

// The effective alpha of a widget: the product of every enclosing canvas group's alpha.
float EffectiveAlpha(const Component& widget);

}  // namespace skirmish::engine
