/*
 * Counts an offer down in unscaled time, so it still runs while the time scale is 0, and redraws
 * the bar and label on each step until it raises onElapsed.
 */
#include "rewards/offer_countdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/time.h"

namespace skirmish {

void OfferCountdown::OnEnable() {
    remaining_ = seconds;
    elapsed_ = false;
    Draw();
}

void OfferCountdown::Update() {
    if (elapsed_) {
        return;
    }
    remaining_ = std::max(0.0f, remaining_ - engine::Time::unscaledDeltaTime());
    Draw();
    if (remaining_ <= 0.0f) {
        // Set before the listeners run: one that disables and enables the component starts a fresh
        // count, which setting this afterwards would end at once.
        elapsed_ = true;
        onElapsed.Invoke();
    }
}

void OfferCountdown::Draw() {
    if (bar) {
        bar->SetFillAmount(seconds > 0.0f ? remaining_ / seconds : 0.0f);
    }
    if (label) {
        label->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
    }
}

}  // namespace skirmish
