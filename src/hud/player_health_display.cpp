/*
 * Turns the player's hit points into a bar's fill and colour and a number, each widget being
 * optional. With no player, Start warns and every redraw returns early, leaving the widgets as
 * they were.
 */
#include "hud/player_health_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/ui/widgets.h"

namespace skirmish {

void PlayerHealthDisplay::Start() {
    if (!_player) {
        engine::Log::Warning("PlayerHealthDisplay on '" + gameObject().name() +
                             "': no player is assigned; the health display stays empty");
    }
    Redraw();
}

void PlayerHealthDisplay::Redraw() {
    const engine::FirstPersonPlayer* player = _player.get();
    if (player == nullptr) {
        return;
    }
    const float maximum = player->maximumHitPoints();
    const float left = std::max(0.0f, player->hitPoints());
    // A maximum of zero or less gives an empty bar instead of a division by zero; hit points above
    // the maximum give a full one.
    const float share = maximum > 0.0f ? std::clamp(left / maximum, 0.0f, 1.0f) : 0.0f;
    if (engine::Image* bar = fillBar.get()) {
        bar->SetFillAmount(share);
        // Both limits are strict: 25 of 100 is still amber, and 50 of 100 is already green.
        bar->color = share < kCriticalBelow ? kCritical : share < kHurtBelow ? kHurt : kWell;
    }
    if (engine::Text* text = valueText.get()) {
        // Rounded up, so a player still standing never reads 0.
        text->text = std::to_string(static_cast<int>(std::ceil(left)));
    }
}

}  // namespace skirmish
