/*
 * Builds the daily rewards in two steps: first the kit, its panel and the handler, then a menu
 * button tied to that handler. The kit holds the rewards and the period, and the panel's view
 * points at the kit and at the tiles, texts and buttons it works with. CLAIM and CLOSE call the
 * view, while the menu button goes through the handler. The button can only be built second, as it
 * needs the handler the first step returns.
 */
#include "scenes/daily_rewards_panel_view.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/dailyrewards/daily_rewards_panel.h"
#include "rewards/daily_reward_handler.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

constexpr glm::vec2 kTileSize{176.0f, 270.0f};
constexpr float kTileGap = 14.0f;

}  // namespace

// An empty list of days is harmless to the layout: no tile is made, and the title, status line and
// buttons still appear.
DailyRewardHandler* BuildDailyRewards(engine::Scene& scene, GameObject& canvas,
                                      const std::vector<KV_Reward>& days, float periodHours) {
    HudLayout ui(scene);
    GameObject* kitObject = ui.Object("DailyRewardsKit", &canvas, kCentre, {0.0f, 0.0f}, {0, 0});
    auto* kit = kitObject->AddComponent<DailyRewardsKit>();
    kit->rewards = days;
    kit->periodHours = periodHours;

    GameObject* panel = ui.Panel("DailyPanel", &canvas, kCentre, {0.0f, 0.0f}, {1440.0f, 720.0f},
                                 false, engine::Color{0.06f, 0.08f, 0.12f, 0.97f}, kRounded);
    ui.Text("DailyTitle", panel, kTop, {0.0f, -70.0f}, {1200.0f, 80.0f}, "DAILY REWARDS", 56,
            engine::Text::Align::Center, true);
    auto* view = panel->AddComponent<engine::DailyRewardsPanel>();
    view->kit = kit;
    view->panel = panel;
    const float count = static_cast<float>(days.size());
    // Width of all tiles with a gap between neighbours. Seven days give 7 * 176 + 6 * 14 = 1316,
    // which fits the 1440 panel; eight would give 1506 and stick out at both sides.
    const float rowWidth = count * kTileSize.x + (count - 1.0f) * kTileGap;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Centres the row on the panel: from its left edge, half a tile in, then one tile and gap
        // per day. With seven days the first tile is at -658 + 88 = -570 and the last at 570.
        const float x = -rowWidth * 0.5f + kTileSize.x * 0.5f +
                        static_cast<float>(i) * (kTileSize.x + kTileGap);
        GameObject* tile =
            ui.Panel("Day" + std::to_string(i + 1), panel, kCentre, {x, 40.0f}, kTileSize, true,
                     engine::Color{0.12f, 0.15f, 0.2f, 0.95f}, kRounded);
        // The texts and icon are left blank for the view to fill. Tiles are added in the order of
        // the days, so tile i belongs to reward i.
        engine::DailyRewardsPanel::DayTile t;
        t.back = tile->GetComponent<engine::Image>();
        t.state = ui.Text("State", tile, kTop, {0.0f, -32.0f}, {kTileSize.x, 40.0f}, "", 26,
                          engine::Text::Align::Center, true);
        t.icon = ui.Picture("Icon", tile, kCentre, {0.0f, 10.0f}, {96.0f, 96.0f});
        t.name = ui.Text("Name", tile, kBottom, {0.0f, 40.0f}, {kTileSize.x - 10.0f, 40.0f}, "", 22,
                         engine::Text::Align::Center, true);
        view->tiles.push_back(t);
    }
    view->status = ui.Text("DailyStatus", panel, kBottom, {0.0f, 190.0f}, {1200.0f, 56.0f}, "", 34,
                           engine::Text::Align::Center, true);
    // Both buttons keep a plain pointer to the view, which sits on the panel they are children of.
    // At -170 and 170, each 300 wide, they leave 40 between them.
    GameObject* claim = ui.Button("Claim", panel, kBottom, {-170.0f, 80.0f}, "CLAIM",
                                  [view] { view->Claim(); }, {300.0f, 90.0f});
    claim->GetComponent<engine::Image>()->color = engine::Color{0.2f, 0.65f, 0.3f, 1.0f};
    claim->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    view->claimButton = claim->GetComponent<engine::Button>();
    claim->AddComponent<engine::CanvasGroup>();  // dimmed while nothing is due
    GameObject* close = ui.Button("DailyClose", panel, kBottom, {170.0f, 80.0f}, "CLOSE",
                                  [view] { view->HidePanel(); }, {300.0f, 90.0f});
    close->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Back;

    GameObject* handlerObject =
        ui.Object("DailyRewardHandler", &canvas, kCentre, {0.0f, 0.0f}, {0, 0});
    return handlerObject->AddComponent<DailyRewardHandler>();
}

GameObject* BuildDailyRewardsButton(engine::Scene& scene, GameObject& parent,
                                    DailyRewardHandler& handler, glm::vec2 position) {
    HudLayout ui(scene);
    // The button may sit under a different parent from the handler's object, so it holds the
    // handler by Ref and does nothing if that is gone.
    GameObject* button =
        ui.Button("DailyRewardsButton", &parent, kCentre, position, "DAILY REWARDS",
                  [target = engine::Ref<DailyRewardHandler>(&handler)] {
                      if (target) {
                          target->OpenDailyReward();
                      }
                  },
                  {420.0f, 120.0f});
    // Centred 10 in from the corner and 48 wide, the marker sticks out 14 past the button's top
    // and right edges.
    GameObject* marker =
        ui.Panel("DailyAvailable", button, kTopRight, {-10.0f, -10.0f}, {48.0f, 48.0f}, false,
                 engine::Color{0.9f, 0.2f, 0.2f, 1.0f}, kRounded);
    ui.Text("Mark", marker, kCentre, {0.0f, 0.0f}, {48.0f, 48.0f}, "!", 34);
    // The handler has room for one marker and one time text. Building a second button for the same
    // handler moves both links to the new one, and the first is no longer updated.
    handler._available = marker;
    handler._timeText = ui.Text("DailyTime", button, kBottom, {0.0f, 22.0f}, {420.0f, 36.0f}, "",
                                24, engine::Text::Align::Center, true);
    return button;
}

}  // namespace skirmish
