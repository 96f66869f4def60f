#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/anim/animation_curve.h"
#include "platform/anim/ease.h"
#include "platform/core/component.h"

namespace skirmish::engine {

// A small authored UI animation on its own object: move, scale or fade from one value to another
// over a duration, after an optional delay, shaped by an ease (or a curve), in real time by
// default so that menus and pause screens animate while the game is paused.
//
// Targets, looked up on this object when the tween plays:
//   Move   - the UiRect's anchoredPosition (x, y) if there is one, else the local position;
//   Scale  - the local scale;
//   Fade   - the alpha (x of from/to) of the CanvasGroup, else of the Image, else of the Text;
//   Custom - `apply` is called with the value.
//
// Play() sets the start value at once; Update moves it on. Elapsed time is counted from the
// clock of the frame in which Play ran, so the result does not depend on whether this
// component updates before or after the one that started it. A tween on an inactive object is
// frozen and goes on when the object is active again. On completion the end value is set,
// isPlaying() turns false, and then onComplete runs (it may Play() again).
class UiTween : public Component {
public:
    enum class Kind { Move, Scale, Fade, Custom };

    Kind kind = Kind::Move;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float duration = 0.3f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;  // when set, maps progress 0..1 instead of the ease
    bool useUnscaledTime = true;
    bool playOnEnable = false;
    std::function<void(const glm::vec3&)> apply;  // Kind::Custom
    std::function<void()> onComplete;

    // Starts from `from`. Returns false (with a warning) when there is nothing to animate.
    bool Play();
    // Starts from the target's present value towards `target` (which becomes `to`).
    bool PlayTo(const glm::vec3& target);
    // Stops where it is; onComplete does not run.
    void Stop();
    // Jumps to the end value and completes now (onComplete runs).
    void Complete();

    bool isPlaying() const { return playing_; }
    // Progress through the duration (0 during the delay, 1 at the end), before easing.
    float progress() const;

    void OnEnable() override;
    void Update() override;

private:
    double Clock() const;
    bool HasTarget() const;
    glm::vec3 Current() const;
    void Set(const glm::vec3& value);
    void Finish();

    bool playing_ = false;
    double elapsed_ = 0.0;
    double lastClock_ = 0.0;
};

}  // namespace skirmish::engine
