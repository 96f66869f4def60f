/*
 * Redraws the daily-rewards widgets from what the kit answers at that moment: every frame while
 * the panel object is active, and at once when the panel opens or a claim is made. No streak data
 * is stored here. The one state kept between calls is the refusal text, which a failed claim sets,
 * the next claim or opening clears, and which replaces the ready or countdown line until then.
 */
#include "platform/dailyrewards/daily_rewards_panel.h"

#include "platform/core/class_wide.h"
#include "platform/core/game_object.h"
#include "platform/dailyrewards/daily_rewards_kit.h"

namespace skirmish::engine {

namespace {
using PanelClass = ClassWide<DailyRewardsPanel>;

constexpr Color kClaimedTile{0.16f, 0.42f, 0.24f, 0.95f};
constexpr Color kTodayTile{0.85f, 0.62f, 0.12f, 1.0f};
constexpr Color kLaterTile{0.12f, 0.15f, 0.2f, 0.95f};
}  // namespace

Ref<DailyRewardsPanel>& DailyRewardsPanel::instance() {
    return PanelClass::instance();
}

void DailyRewardsPanel::Awake() {
    PanelClass::Claim(*this);
}

// Redrawing each frame lets the countdown in the status line move while the panel is open; a
// closed panel costs only the test.
void DailyRewardsPanel::Update() {
    if (panel && panel->activeSelf()) {
        Refresh();
    }
}

void DailyRewardsPanel::ShowPanel() {
    refusal_.clear();
    if (panel) {
        panel->SetActive(true);
    }
    onButtonSound.Invoke();
    Refresh();
}

void DailyRewardsPanel::HidePanel() {
    if (panel) {
        panel->SetActive(false);
    }
    onButtonSound.Invoke();
}

void DailyRewardsPanel::Claim() {
    DailyRewardsKit* k = kit.get();
    if (!k) {
        return;
    }
    refusal_.clear();
    onButtonSound.Invoke();
    // A claim that fails with no reason from the kit leaves the refusal empty, so Refresh falls
    // back to the ready or countdown text.
    if (!k->ClaimPrize() && !k->lastRefusal().empty()) {
        refusal_ = "NOT CLAIMED: " + k->lastRefusal();
    }
    Refresh();
}

void DailyRewardsPanel::Refresh() {
    DailyRewardsKit* k = kit.get();
    if (!k) {
        if (status) {
            status->text = "DAILY REWARDS ARE NOT AVAILABLE";
        }
        return;
    }
    const bool due = k->CanClaim();
    const int next = k->NextDay();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        DayTile& tile = tiles[i];
        // Days before the next one were claimed in this streak; the next one is today's when
        // it is due.
        const bool claimed = day < next;
        // With next at 3 and a reward due, days 1 and 2 show as claimed, 3 as today's and 4 as
        // later; with nothing due, day 3 looks like day 4.
        const bool today = day == next && due;
        if (tile.back) {
            tile.back->color = claimed ? kClaimedTile : (today ? kTodayTile : kLaterTile);
        }
        if (tile.icon) {
            tile.icon->sprite = k->DayIcon(day);
            tile.icon->color = claimed ? Color{1.0f, 1.0f, 1.0f, 0.45f} : colors::white;
        }
        if (tile.name) {
            tile.name->text = k->DayName(day);
        }
        if (tile.state) {
            tile.state->text =
                claimed ? "CLAIMED" : (today ? "TODAY" : "DAY " + std::to_string(day));
        }
    }
    if (claimButton) {
        claimButton->interactable = due;
        // The group is optional: without one the button still stops being interactable and only
        // the dimming is skipped.
        if (CanvasGroup* group = claimButton->gameObject().GetComponent<CanvasGroup>()) {
            group->alpha = due ? 1.0f : 0.4f;
        }
    }
    if (status) {
        status->text = !refusal_.empty()
                           ? refusal_
                           : (due ? "DAY " + std::to_string(next) + " REWARD IS READY"
                                  : "NEXT REWARD IN " +
                                        DailyRewardsKit::FormatTimeSpan(k->TimeUntilNextReward()));
    }
}

}  // namespace skirmish::engine
