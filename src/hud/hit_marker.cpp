/*
 * A landed shot restarts a countdown, Update runs it down in unscaled time, and Apply turns what
 * is left into the marker's opacity, so the fade goes on even when game time is stopped. Colour
 * and size come from the flags of the latest hit, except that a kill stays on show until the
 * countdown has run out.
 */
#include "hud/hit_marker.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "player/player_shots.h"

namespace skirmish {

namespace {
constexpr engine::Color kHitColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kHeadshotColour{1.0f, 0.8f, 0.2f, 1.0f};
constexpr engine::Color kKillColour{1.0f, 0.2f, 0.15f, 1.0f};
}  // namespace

void HitMarker::OnEnable() {
    if (PlayerShots* s = shots.get()) {
        landedSub_ =
            s->landed.Subscribe([this](bool killed, bool headshot) { Show(killed, headshot); });
    } else {
        engine::Log::Warning("HitMarker on '" + gameObject().name() +
                             "' has no PlayerShots: the crosshair shows no hits");
    }
    // Clears what an earlier spell of being enabled may have left lit.
    remaining_ = 0.0f;
    Apply();
}

void HitMarker::OnDisable() {
    landedSub_.Reset();
}

void HitMarker::Show(bool killed, bool headshot) {
    // A kill outranks the hits that follow it within the same burst.
    killed_ = killed || (remaining_ > 0.0f && killed_);
    headshot_ = headshot;
    remaining_ = kShowSeconds;
    Apply();
}

void HitMarker::Update() {
    // The step that reached zero has already drawn the marker fully transparent, so there is
    // nothing left to do.
    if (remaining_ <= 0.0f) {
        return;
    }
    remaining_ = std::max(0.0f, remaining_ - engine::Time::unscaledDeltaTime());
    Apply();
}

void HitMarker::Apply() {
    engine::Image* image = marker.get();
    if (image == nullptr) {
        return;
    }
    engine::Color c = killed_ ? kKillColour : headshot_ ? kHeadshotColour : kHitColour;
    c.a = remaining_ / kShowSeconds;
    image->color = c;
    if (auto* rect = image->gameObject().GetComponent<engine::UiRect>()) {
        const float size = killed_ ? 64.0f : 48.0f;
        rect->size = {size, size};
    }
}

}  // namespace skirmish
