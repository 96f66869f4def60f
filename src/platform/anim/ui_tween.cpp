/*
 * Drives one value from `from` to `to` over time and writes it to this object's rect, transform or
 * alpha, or hands it to a callback. Play resets the elapsed time and writes the start value;
 * Update then adds clock differences and writes the shaped value until Finish writes `to`. Current
 * and Set look components up in the same order, so PlayTo starts from the very value that Set goes
 * on to overwrite.
 */
#include "platform/anim/ui_tween.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {
namespace {
const char* KindName(UiTween::Kind kind) {
    switch (kind) {
        case UiTween::Kind::Move:
            return "move";
        case UiTween::Kind::Scale:
            return "scale";
        case UiTween::Kind::Fade:
            return "fade";
        case UiTween::Kind::Custom:
            return "custom";
    }
    return "?";
}
}  // namespace

double UiTween::Clock() const {
    const TimeState& t = engine().time();
    return useUnscaledTime ? t.unscaledTime : t.time;
}

// Move and Scale can play on any object because they can work on its transform, while Fade needs
// one of three components and Custom a non-empty `apply`.
bool UiTween::HasTarget() const {
    switch (kind) {
        case Kind::Move:
        case Kind::Scale:
            return true;
        case Kind::Fade:
            return gameObject().GetComponent<CanvasGroup>() || gameObject().GetComponent<Image>() ||
                   gameObject().GetComponent<Text>();
        case Kind::Custom:
            return static_cast<bool>(apply);
    }
    return false;
}

glm::vec3 UiTween::Current() const {
    GameObject& o = gameObject();
    switch (kind) {
        case Kind::Move:
            if (const auto* rect = o.GetComponent<UiRect>()) {
                return {rect->anchoredPosition, 0.0f};
            }
            return o.transform().localPosition();
        case Kind::Scale:
            return o.transform().localScale();
        case Kind::Fade:
            if (const auto* group = o.GetComponent<CanvasGroup>()) {
                return glm::vec3(group->alpha);
            }
            if (const auto* image = o.GetComponent<Image>()) {
                return glm::vec3(image->color.a);
            }
            if (const auto* text = o.GetComponent<Text>()) {
                return glm::vec3(text->color.a);
            }
            return glm::vec3(0.0f);
        // A callback gives no value to read back, so PlayTo on a Custom tween leaves `from` as it
        // was.
        case Kind::Custom:
            return from;
    }
    return from;
}

void UiTween::Set(const glm::vec3& value) {
    GameObject& o = gameObject();
    switch (kind) {
        case Kind::Move:
            if (auto* rect = o.GetComponent<UiRect>()) {
                rect->anchoredPosition = glm::vec2(value);
            } else {
                o.transform().SetLocalPosition(value);
            }
            return;
        case Kind::Scale:
            o.transform().SetLocalScale(value);
            return;
        case Kind::Fade:
            if (auto* group = o.GetComponent<CanvasGroup>()) {
                group->alpha = value.x;
            } else if (auto* image = o.GetComponent<Image>()) {
                image->color.a = value.x;
            } else if (auto* text = o.GetComponent<Text>()) {
                text->color.a = value.x;
            }
            return;
        case Kind::Custom:
            if (apply) {
                apply(value);
            }
            return;
    }
}

bool UiTween::Play() {
    if (!HasTarget()) {
        Log::Warning(std::string("UiTween on '") + gameObject().name() + "': nothing to " +
                     KindName(kind) +
                     (kind == Kind::Fade ? " (add a CanvasGroup, Image or Text)" : " (set apply)"));
        playing_ = false;
        return false;
    }
    playing_ = true;
    elapsed_ = 0.0;
    lastClock_ = Clock();
    Set(from);
    return true;
}

bool UiTween::PlayTo(const glm::vec3& target) {
    // Without a target `from` stays untouched, but `to` is still replaced before Play warns and
    // returns false.
    if (HasTarget()) {
        from = Current();
    }
    to = target;
    return Play();
}

void UiTween::Stop() {
    playing_ = false;
}

void UiTween::Complete() {
    if (playing_) {
        Finish();
    }
}

float UiTween::progress() const {
    if (!playing_) {
        return 0.0f;
    }
    // A zero or negative duration leaves no span to divide by, so progress jumps from 0 to 1 once
    // the delay is over.
    if (duration <= 0.0f) {
        return elapsed_ + kTimeEpsilon >= delay ? 1.0f : 0.0f;
    }
    // With delay 0.5 and duration 0.25, an elapsed time of 0.625 gives 0.125 / 0.25 = 0.5. Times
    // within the delay come out negative and clamp to 0.
    return static_cast<float>(std::clamp((elapsed_ - delay) / duration, 0.0, 1.0));
}

void UiTween::OnEnable() {
    // Time spent inactive does not count: the tween resumes where it froze.
    lastClock_ = Clock();
    // Play resets elapsed_, so with playOnEnable set the tween starts over here instead of
    // resuming.
    if (playOnEnable) {
        Play();
    }
}

void UiTween::Update() {
    if (!playing_) {
        return;
    }
    const double now = Clock();
    elapsed_ += now - lastClock_;
    lastClock_ = now;
    // Tested before the delay, so one long frame that passes both delay and duration still lands
    // exactly on `to` and completes.
    if (elapsed_ + kTimeEpsilon >= delay + std::max(0.0f, duration)) {
        Finish();
        return;
    }
    if (elapsed_ < delay) {
        return;
    }
    const float p = progress();
    const float shaped = curve ? curve->Evaluate(p) : ApplyEase(ease, p);
    Set(from + (to - from) * shaped);
}

void UiTween::Finish() {
    Set(to);
    // Cleared before the callback runs, so a Play() made inside onComplete is not undone
    // afterwards.
    playing_ = false;
    if (onComplete) {
        // Copy: the callback may replace itself while it runs.
        const std::function<void()> callback = onComplete;
        callback();
    }
}

}  // namespace skirmish::engine
