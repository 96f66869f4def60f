/*
 * Builds a panel with two columns of counters, one filled by a campaign component and one by a
 * multiplayer component, both living on the panel itself. Each table row carries the address of a
 * text reference inside its component, and Column creates the text and stores it there. A
 * component therefore has to be added before its column is built. The layout code writes only a
 * placeholder "0".
 */
#include "scenes/statistics_panel.h"

#include <array>

#include "hud/show_mp_stats.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "progress/show_player_stats.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

// Columns 560 wide centred at -300 and 300 span -580 to -20 and 20 to 580, leaving 40 between them
// and 70 to each side of the panel.
constexpr glm::vec2 kPanelSize{1300.0f, 760.0f};
constexpr glm::vec2 kColumnSize{560.0f, 520.0f};
constexpr float kRowPitch = 72.0f;
constexpr engine::Color kLabel{0.75f, 0.78f, 0.85f, 1.0f};
constexpr engine::Color kColumnBack{0.1f, 0.12f, 0.17f, 0.9f};

// `name` is the value text's object name and, with "Label" added, the label's; `value` points at
// the component field that receives the text, so it must not be null.
struct Row {
    const char* name;
    const char* label;
    engine::Ref<engine::Text>* value;
};

// A titled column of counters, one labelled row each, its value on the right.
template <std::size_t N>
void Column(HudLayout& ui, GameObject* panel, const char* name, const char* title, float x,
            const std::array<Row, N>& rows) {
    GameObject* column = ui.Panel(name, panel, kCentre, {x, 0.0f}, kColumnSize, true, kColumnBack);
    ui.Text("Title", column, kTop, {0.0f, -40.0f}, {kColumnSize.x, 50.0f}, title, 34)->color =
        kGold;
    for (std::size_t i = 0; i < N; ++i) {
        // Offsets run down from the column's top edge: row 0 sits at -110 and row 5 at -470. A
        // seventh row would land at -542, below the 520 high column.
        const float y = -110.0f - kRowPitch * static_cast<float>(i);
        ui.Text(std::string(rows[i].name) + "Label", column, kTop, {-60.0f, y}, {380.0f, 50.0f},
                rows[i].label, 30, engine::Text::Align::Left)
            ->color = kLabel;
        *rows[i].value = ui.Text(rows[i].name, column, kTop, {190.0f, y}, {140.0f, 50.0f}, "0", 32,
                                 engine::Text::Align::Right);
    }
}

}  // namespace

GameObject* BuildStatisticsPanel(engine::Scene& scene, GameObject* parent) {
    HudLayout ui(scene);
    GameObject* panel = ui.Panel("StatisticsPanel", parent, kCentre, {0.0f, 0.0f}, kPanelSize,
                                 false, kPanel, kRounded);
    ui.Text("Title", panel, kTop, {0.0f, -60.0f}, {800.0f, 70.0f}, "STATISTICS", 48,
            engine::Text::Align::Center, true);
    auto* campaign = panel->AddComponent<showPlayerStats>();
    Column(ui, panel, "Campaign", "CAMPAIGN", -300.0f,
           std::array<Row, 6>{{{"Matches", "Matches played", &campaign->_totalMatches},
                               {"Kills", "Kills", &campaign->_totalKills},
                               {"Headshots", "Headshots", &campaign->_totalHeadShots},
                               {"Cleared", "Levels cleared", &campaign->_levelsCleared},
                               {"Grenades", "Grenades thrown", &campaign->_grenadesThrown},
                               {"Medikits", "Medikits used", &campaign->_healingDone}}});
    auto* multiplayer = panel->AddComponent<showMpStats>();
    Column(ui, panel, "Multiplayer", "MULTIPLAYER", 300.0f,
           std::array<Row, 6>{{{"Matches", "Matches played", &multiplayer->_totalMatches},
                               {"Wins", "Wins", &multiplayer->_totalWins},
                               {"Kills", "Kills", &multiplayer->_totalKills},
                               {"Headshots", "Headshots", &multiplayer->_totalHeadShots},
                               {"Ratio", "Kills per death", &multiplayer->_KDtext},
                               {"Streak", "Win streak", &multiplayer->_winStreak}}});
    // The panel is only deactivated, not destroyed, so the same object can be shown again.
    GameObject* close = ui.Button("Close", panel, kBottom, {0.0f, 70.0f}, "CLOSE",
                                  [panel] { panel->SetActive(false); });
    close->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Back;
    return panel;
}

}  // namespace skirmish
