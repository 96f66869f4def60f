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
constexpr engine::Color kPlate{0.13f, 0.17f, 0.24f, 0.96f};
constexpr glm::vec2 kPlateSize{600.0f, 76.0f};
constexpr glm::vec2 kNameSize{330.0f, 70.0f};
constexpr float kSlotGap = 86.0f;
constexpr float kColumnOffset = 420.0f;  // each team's column from the middle

// A slot's row: the first half of the slots is the player's team (left), the rest the enemy's
// (right), top to bottom.
glm::vec2 RowCentre(int index) {
    const int perTeam = TeamPlayerCreator::kSlotCount / 2;
    const int row = index % perTeam;
    const float side = index < perTeam ? -1.0f : 1.0f;
    return {side * kColumnOffset, 170.0f - kSlotGap * static_cast<float>(row)};
}

void Square(const engine::Ref<engine::Image>& image, glm::vec2 anchor, glm::vec2 at,
            glm::vec2 size) {
    if (engine::Image* picture = image.get()) {
        auto* rect = picture->gameObject().AddComponent<engine::UiRect>();
        rect->anchor = anchor;
        rect->anchoredPosition = at;
        rect->size = size;
        picture->raycastTarget = false;
    }
}

// A slot on its row: the slot's own rectangle is its name; the border and avatar, the flag and
// the rank badge sit round it.
void PlaceSlot(TeamplayerDisplay& slot, int index, GameObject& parent) {
    GameObject& object = slot.gameObject();
    object.transform().SetParent(&parent.transform(), false);
    auto* rect = object.AddComponent<engine::UiRect>();
    rect->anchor = kCentre;
    rect->anchoredPosition = RowCentre(index) + glm::vec2(25.0f, 0.0f);
    rect->size = kNameSize;
    if (engine::Text* name = slot._name.get()) {
        name->fontSize = 32;
        name->alignment = engine::Text::Align::Left;
    }
    Square(slot._border, kLeft, {-95.0f, 0.0f}, {68.0f, 68.0f});
    Square(slot._avatar, kLeft, {-95.0f, 0.0f}, {56.0f, 56.0f});
    Square(slot._flag, kLeft, {-32.0f, 0.0f}, {42.0f, 28.0f});
    Square(slot._rank, kRight, {-6.0f, 0.0f}, {52.0f, 52.0f});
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
    // The versus screen: the two full teams face each other across a large gold VS.
    engine::Text* vs = ui.Text("VS", back, kCentre, {0.0f, -10.0f}, {240.0f, 140.0f}, "VS", 110,
                               engine::Text::Align::Center, true);
    vs->color = kGold;
    GameObject* versus = &vs->gameObject();
    versus->SetActive(false);
    lobby._vs = versus;

    GameObject* teams = ui.Object("TeamTitles", back, kCentre, {0.0f, 250.0f}, {1400.0f, 60.0f});
    lobby._teamTitle = teams;
    ui.Text("YourTeam", teams, kCentre, {-kColumnOffset, 0.0f}, {520.0f, 60.0f}, "YOUR TEAM", 36)
        ->color = kButton;
    ui.Text("Enemy", teams, kCentre, {kColumnOffset, 0.0f}, {520.0f, 60.0f}, "ENEMY", 36)->color =
        engine::Color{0.85f, 0.25f, 0.25f, 1.0f};

    // Each row's plate, under the slot that is revealed on it.
    for (int i = 0; i < TeamPlayerCreator::kSlotCount; ++i) {
        ui.Panel("Plate " + std::to_string(i), back, kCentre, RowCentre(i), kPlateSize, true,
                 i == 0 ? engine::Color{0.2f, 0.27f, 0.4f, 0.96f} : kPlate, kRounded);
    }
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
