#include "scenes/roster_screen.h"

#include <string>

#include "app/loading.h"
#include "match/team_player_creator.h"
#include "match/teamplayer_display.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

constexpr engine::Color kBackground{0.07f, 0.09f, 0.13f, 1.0f};
constexpr glm::vec2 kSlotSize{520.0f, 70.0f};
constexpr float kSlotGap = 86.0f;
constexpr float kColumnOffset = 420.0f;  // each team's column from the middle

// A slot's place: the first half of the slots is the player's team (left), the rest the
// enemy's (right), top to bottom.
void PlaceSlot(TeamplayerDisplay& slot, int index, GameObject& parent) {
    const int perTeam = TeamPlayerCreator::kSlotCount / 2;
    const int row = index % perTeam;
    const float side = index < perTeam ? -1.0f : 1.0f;
    GameObject& object = slot.gameObject();
    object.transform().SetParent(&parent.transform(), false);
    auto* rect = object.AddComponent<engine::UiRect>();
    rect->anchor = kCentre;
    rect->anchoredPosition = {side * kColumnOffset, 170.0f - kSlotGap * static_cast<float>(row)};
    rect->size = kSlotSize;
    if (engine::Text* name = slot._name.get()) {
        name->fontSize = 34;
        name->alignment = engine::Text::Align::Left;
    }
    if (engine::Image* avatar = slot._avatar.get()) {
        auto* square = avatar->gameObject().AddComponent<engine::UiRect>();
        square->anchor = kLeft;
        square->anchoredPosition = {-50.0f, 0.0f};
        square->size = {64.0f, 64.0f};
    }
}

}  // namespace

void BuildRosterScreen(engine::Scene& scene, TeamPlayerCreator& lobby, Loading& loading) {
    HudLayout ui(scene);
    GameObject* canvas = ui.Object("RosterCanvas", nullptr, kCentre, {0.0f, 0.0f}, kScreen);
    canvas->AddComponent<engine::Canvas>()->referenceHeight = kScreen.y;
    GameObject* back =
        ui.Panel("Backdrop", canvas, kCentre, {0.0f, 0.0f}, kBackdrop, true, kBackground);
    ui.Text("Title", back, kTop, {0.0f, -90.0f}, {1200.0f, 80.0f}, "FINDING PLAYERS", 56);

    GameObject* timer = ui.Object("SearchClock", back, kTop, {0.0f, -180.0f}, {400.0f, 70.0f});
    lobby._timer = timer;
    lobby._timerText = ui.Text("Seconds", timer, kCentre, {0.0f, 0.0f}, {400.0f, 70.0f}, "00", 48);
    GameObject* versus = &ui.Text("VS", back, kTop, {0.0f, -180.0f}, {400.0f, 70.0f}, "VS", 64,
                                  engine::Text::Align::Center, true)
                              ->gameObject();
    versus->SetActive(false);
    lobby._vs = versus;

    GameObject* teams = ui.Object("TeamTitles", back, kCentre, {0.0f, 250.0f}, {1400.0f, 60.0f});
    lobby._teamTitle = teams;
    ui.Text("YourTeam", teams, kCentre, {-kColumnOffset, 0.0f}, {520.0f, 60.0f}, "YOUR TEAM", 36)
        ->color = kButton;
    ui.Text("Enemy", teams, kCentre, {kColumnOffset, 0.0f}, {520.0f, 60.0f}, "ENEMY", 36)->color =
        engine::Color{0.85f, 0.25f, 0.25f, 1.0f};

    GameObject* slots = ui.Object("Slots", back, kCentre, {0.0f, 0.0f}, kScreen);
    for (std::size_t i = 0; i < lobby._players.size(); ++i) {
        if (TeamplayerDisplay* slot = lobby._players[i].get()) {
            PlaceSlot(*slot, static_cast<int>(i), *slots);
        }
    }

    // The match's scene loads behind this bar once the lobby is full.
    GameObject* panel = ui.Panel("LoadingPanel", canvas, kBottom, {0.0f, 140.0f}, {1300.0f, 140.0f},
                                 false, kPanel, kRounded);
    ui.Text("Loading", panel, kTop, {0.0f, -35.0f}, {600.0f, 50.0f}, "LOADING", 32);
    loading.loadingPanel = panel;
    loading.sliderBar =
        ui.Picture("LoadingBar", panel, kBottom, {0.0f, 30.0f}, {1200.0f, 30.0f}, "health_bar");
    loading.sliderBar->SetFillAmount(0.0f);
    loading.loadingText =
        ui.Text("LoadingText", panel, kTop, {450.0f, -35.0f}, {200.0f, 50.0f}, "0%", 32);
}

}  // namespace skirmish
