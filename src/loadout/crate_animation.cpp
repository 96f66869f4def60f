/*
 * Plays the crate opening by working out every widget's state from one progress value. Awake
 * records the rest positions and the burst's size, and Pose offsets from those, so no error builds
 * up from frame to frame. SetTrigger starts the clock, Update advances it and ResetClosed returns
 * to progress 0.
 */
#include "loadout/crate_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace skirmish {

namespace {

// Eases in and out: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp lets Pose pass values below
// 0 or above 1 for parts that have not begun or are done.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void CrateAnimation::Awake() {
    if (lid) {
        lidRest_ = lid->anchoredPosition;
    }
    if (item) {
        itemRest_ = item->anchoredPosition;
    }
    if (burst) {
        burstSize_ = burst->size;
    }
    // Has to follow the recording above, since posing moves the widgets relative to those values.
    ResetClosed();
}

void CrateAnimation::SetTrigger(const std::string& trigger) {
    if (trigger != "Open") {
        engine::Log::Warning("crate: no animation answers the trigger \"" + trigger + "\"");
        return;
    }
    opening_ = true;
    elapsed_ = 0.0f;
    Pose(0.0f);
}

void CrateAnimation::ResetClosed() {
    opening_ = false;
    elapsed_ = 0.0f;
    Pose(0.0f);
}

void CrateAnimation::Update() {
    if (!opening_) {
        return;
    }
    // Capped so progress stops at exactly 1. opening_ stays true on the finished crate until
    // ResetClosed.
    elapsed_ = std::min(elapsed_ + engine::Time::deltaTime(), kOpenSeconds);
    Pose(elapsed_ / kOpenSeconds);
}

// t runs 0..1 over the opening: the lid goes in the first half, the light peaks a third of the
// way in and then settles to a glow, the item rises through the second half.
void CrateAnimation::Pose(float t) {
    const float lidT = Smooth(t * 2.0f);
    if (lid) {
        lid->anchoredPosition = lidRest_ + glm::vec2(120.0f * lidT, 320.0f * lidT);
        lid->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, -50.0f * lidT});
    }
    if (lidFade) {
        // The fade runs from t = 0.3 to t = 0.55.
        lidFade->alpha = 1.0f - Smooth((t - 0.3f) * 4.0f);
    }
    const float flash = t <= 0.0f ? 0.0f : std::min(1.0f, t * 3.0f);
    // From t = 0.35 to t = 0.85 the light drops from 1 to 0.6.
    const float glow = flash - 0.4f * Smooth((t - 0.35f) * 2.0f);
    if (burst) {
        burst->size = burstSize_ * (0.2f + 0.8f * Smooth(t * 2.5f));
        burst->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f * t});
    }
    if (burstImage) {
        burstImage->color.a = std::clamp(glow, 0.0f, 1.0f);
    }
    if (item) {
        // The rise starts at t = 0.4; at t = 0.7 the item is half way, 130 units up.
        item->anchoredPosition = itemRest_ + glm::vec2(0.0f, kItemRise * Smooth((t - 0.4f) / 0.6f));
    }
}

}  // namespace skirmish
