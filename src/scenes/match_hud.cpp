#include "scenes/match_hud.h"

#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "app/fade_manager.h"
#include "app/loading.h"
#include "hud/free_for_all_podium.h"
#include "hud/kill_log_manager.h"
#include "hud/kill_log_ui.h"
#include "hud/mini_profile_display.h"
#include "hud/player_score_stats_ui.h"
#include "hud/ui_manager.h"
#include "hud/world_label_fit.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "scenes/hud_layout.h"

namespace skirmish {

namespace {

using engine::GameObject;
using glm::vec2;
using namespace hud_style;

constexpr float kScoreRowWidth = 660.0f;
constexpr float kKillFeedWidth = 520.0f;

// A button that calls `onClick` on the match screen controller while it lives.
std::function<void()> Call(UiManager& ui, void (UiManager::*onClick)()) {
    return [target = engine::Ref<UiManager>(&ui), onClick] {
        if (UiManager* m = target.get()) {
            (m->*onClick)();
        }
    };
}

// How the focus keys treat a screen button (see engine::Button::Navigation).
GameObject* Navigate(GameObject* button, engine::Button::Navigation navigation) {
    button->GetComponent<engine::Button>()->navigation = navigation;
    return button;
}

// One scoreboard row: looks, name and score of one combatant.
playerScoreStatsUI* ScoreRow(HudLayout& ui, GameObject* parent, const std::string& name) {
    constexpr engine::Color kRowPlate{0.12f, 0.13f, 0.16f, 0.9f};
    GameObject* row =
        ui.Panel(name, parent, kTop, {0.0f, 0.0f}, {kScoreRowWidth, 56.0f}, true, kRowPlate);
    auto* stats = row->AddComponent<playerScoreStatsUI>();
    stats->plateImg = row->GetComponent<engine::Image>();
    stats->plateColor = kRowPlate;
    stats->ownPlateColor = engine::Color{0.55f, 0.42f, 0.08f, 0.95f};
    stats->avatarImg = ui.Picture("Avatar", row, kLeft, {34.0f, 0.0f}, {46.0f, 46.0f});
    stats->borderImg = ui.Picture("Border", row, kLeft, {34.0f, 0.0f}, {52.0f, 52.0f});
    stats->flagImg = ui.Picture("Flag", row, kLeft, {84.0f, 0.0f}, {36.0f, 24.0f});
    stats->rankImg = ui.Picture("Rank", row, kLeft, {126.0f, 0.0f}, {38.0f, 38.0f});
    stats->nameText = ui.Text("Name", row, kLeft, {280.0f, 0.0f}, {250.0f, 48.0f}, {}, 26,
                              engine::Text::Align::Left);
    stats->scoreText = ui.Text("Score", row, kRight, {-190.0f, 0.0f}, {100.0f, 48.0f}, {}, 26);
    stats->killsText = ui.Text("Kills", row, kRight, {-110.0f, 0.0f}, {70.0f, 48.0f}, {}, 26);
    stats->deathsText = ui.Text("Deaths", row, kRight, {-40.0f, 0.0f}, {70.0f, 48.0f}, {}, 26);
    return stats;
}

// One kill-feed line on its own dark plate: the killer's and the victim's names, each in its
// team colour with a dark edge, either side of a skull.
engine::ObjectTemplate KillFeedLine() {
    return {"KillFeedLine", [](GameObject& root) {
                HudLayout ui(root.scene());
                auto* rect = root.AddComponent<engine::UiRect>();
                rect->size = {kKillFeedWidth, 44.0f};
                auto* plate = root.AddComponent<engine::Image>();
                plate->sprite = RoundedSprite(rect->size);
                plate->color = engine::Color{0.03f, 0.04f, 0.06f, 0.72f};
                plate->raycastTarget = false;
                auto* line = root.AddComponent<killLogUi>();
                const float side = (kKillFeedWidth - 56.0f) * 0.5f;
                line->killernameText =
                    ui.Text("Killer", &root, kLeft, {side * 0.5f, 0.0f}, {side - 16.0f, 40.0f}, {},
                            27, engine::Text::Align::Right, true);
                ui.Picture("Icon", &root, kCentre, {0.0f, 0.0f}, {34.0f, 34.0f}, "kill_icon")
                    ->raycastTarget = false;
                line->killednameText =
                    ui.Text("Victim", &root, kRight, {-side * 0.5f, 0.0f}, {side - 16.0f, 40.0f},
                            {}, 27, engine::Text::Align::Left, true);
            }};
}

// Hides a touch-only control on the desktop: it keeps its object, so the screen controller
// switches it as before, but it draws nothing and takes no clicks.
void TouchOnly(GameObject& control, HudPresentation presentation) {
    if (presentation != HudPresentation::Desktop) {
        return;
    }
    auto* group = control.AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
}

// A round thumb control with its picture, for the phone.
GameObject* ThumbButton(HudLayout& ui, const std::string& name, GameObject* canvas, vec2 position,
                        float size, const std::string& icon) {
    GameObject* object = ui.Panel(name, canvas, kBottomRight, position, vec2(size), true,
                                  engine::Color{1.0f, 1.0f, 1.0f, 0.85f}, "button_round");
    // Thumbs press it; the focus keys of the menus pass it by.
    object->AddComponent<engine::Button>()->navigation = engine::Button::Navigation::Skip;
    ui.Picture(name + "Icon", object, kCentre, {0.0f, 0.0f}, vec2(size * 0.55f), icon)
        ->raycastTarget = false;
    return object;
}

// Hurt feedback, built first so the HUD's plates and buttons draw over it: the red vignette
// across the whole screen and one arc round the crosshair for each bearing a hit may come
// from. All start clear; HurtFeedback lights them.
void BuildHurtLayer(HudLayout& ui, GameObject* canvas, MatchHud& hud) {
    hud.hurtVignette = ui.Picture("HurtVignette", canvas, kCentre, {0.0f, 0.0f}, kScreen,
                                  "hurt_vignette", engine::Color{0.75f, 0.02f, 0.02f, 0.0f});
    hud.hurtVignette->raycastTarget = false;
    for (std::size_t i = 0; i < hud.hurtArcs.size(); ++i) {
        hud.hurtArcs[i] = ui.Picture("HurtArc" + std::to_string(i), canvas, kCentre, {0.0f, 0.0f},
                                     {460.0f, 460.0f}, "hurt_arc_" + std::to_string(i),
                                     engine::Color{1.0f, 0.15f, 0.1f, 0.0f});
        hud.hurtArcs[i]->raycastTarget = false;
    }
}

// The hit marker sits on the crosshair; the death line names the killer above the respawn
// countdown, and stays up while the death view shows the killer.
void BuildHitAndDeathLines(HudLayout& ui, GameObject* crosshair, GameObject* canvas,
                           MatchHud& hud) {
    hud.hitMarker = ui.Picture("HitMarker", crosshair, kCentre, {0.0f, 0.0f}, {48.0f, 48.0f},
                               "hit_marker", engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    hud.hitMarker->raycastTarget = false;
    hud.killedByBox = ui.Panel("KilledByBox", canvas, kCentre, {0.0f, -320.0f}, {760.0f, 80.0f},
                               false, kPanel, kRounded);
    hud.killedByText = ui.Text("KilledBy", hud.killedByBox, kCentre, {0.0f, 0.0f}, {740.0f, 76.0f},
                               {}, 40, engine::Text::Align::Center, true);
    hud.killedByText->color = engine::Color{1.0f, 0.35f, 0.3f, 1.0f};
    hud.killCamBox = ui.Panel("KillCamBox", canvas, kCentre, {0.0f, -395.0f}, {1000.0f, 56.0f},
                              false, kPanel, kRounded);
    hud.killCamText = ui.Text("KillCamDoing", hud.killCamBox, kCentre, {0.0f, 0.0f},
                              {980.0f, 52.0f}, {}, 28, engine::Text::Align::Center, true);
    hud.killCamText->color = engine::Color{1.0f, 0.85f, 0.25f, 1.0f};
}

// Under domination's two bars: who holds the zone now, and how many of each side are in it.
void BuildZoneStatus(HudLayout& ui, MatchHud& hud) {
    hud.zoneStatusText = ui.Text("ZoneStatus", hud.dominationBox, kBottom, {0.0f, -22.0f},
                                 {620.0f, 36.0f}, {}, 24, engine::Text::Align::Center, true);
}

// World labels over soldiers stay off the plates a player reads: the top bar (clock, score
// boxes), the kill feed, the match's title and countdown, and the respawn countdown.
void KeepWorldLabelsOff(GameObject* top, GameObject* feed) {
    for (GameObject* plate : {top, feed}) {
        if (auto* rect = plate->GetComponent<engine::UiRect>()) {
            WorldLabelFit::KeepClearOf(*rect);
        }
    }
}

void BuildControls(HudLayout& ui, GameObject* canvas, MatchHud& hud) {
    UiManager& m = *hud.ui;
    const HudPresentation p = hud.presentation;
    // The sticks and fire buttons are read by the touch input; here they are what shows.
    GameObject* move = ui.Panel("MoveStick", canvas, kBottomLeft, {260.0f, 300.0f},
                                {280.0f, 280.0f}, true, engine::Color{1, 1, 1, 0.8f}, "stick_base");
    ui.Picture("MoveKnob", move, kCentre, {0.0f, 0.0f}, {120.0f, 120.0f}, "stick_knob")
        ->raycastTarget = false;
    GameObject* look = ui.Panel("LookPad", canvas, kBottomRight, {-450.0f, 330.0f},
                                {600.0f, 500.0f}, true, engine::Color{0, 0, 0, 0});
    GameObject* fire =
        ThumbButton(ui, "FireButton", canvas, {-170.0f, 230.0f}, 190.0f, "icon_fire");
    GameObject* aim = ThumbButton(ui, "AimButton", canvas, {-380.0f, 150.0f}, 130.0f, "icon_aim");
    GameObject* reload =
        ThumbButton(ui, "ReloadButton", canvas, {-150.0f, 420.0f}, 110.0f, "icon_reload");
    GameObject* jump =
        ThumbButton(ui, "JumpButton", canvas, {-330.0f, 330.0f}, 120.0f, "icon_jump");
    for (GameObject* control : {move, look, fire, aim, reload, jump}) {
        TouchOnly(*control, p);
    }

    const HudIconButton grenade =
        ui.IconButton("GrenadeButton", canvas, p, {kBottomRight, {-520.0f, 110.0f}, 110.0f},
                      {kBottomRight, {-80.0f, 80.0f}, 96.0f}, "grenade", "G");
    hud.grenadesText = ui.Count(*grenade.object, grenade.size);
    const HudIconButton pause =
        ui.IconButton("PauseButton", canvas, p, {kTopRight, {-70.0f, -60.0f}, 90.0f},
                      {kTopRight, {-60.0f, -56.0f}, 76.0f}, "pause", "Esc");
    pause.object->GetComponent<engine::Button>()->AddListener(Call(m, &UiManager::Pause));
    m.Controls = {move, look, fire, aim, reload, jump, grenade.object, pause.object};
    m.grenadeButton = grenade.object;
    m.pauseButton = pause.object;
}

// A team's score plate: its colour behind a large number.
engine::Text* ScorePlate(HudLayout& ui, const std::string& name, GameObject* box, vec2 anchor,
                         vec2 position, engine::Color color, const std::string& caption) {
    GameObject* plate = ui.Panel(name + "Plate", box, anchor, position, {200.0f, 70.0f}, true,
                                 engine::Color{color.r, color.g, color.b, 0.85f}, kRounded);
    ui.Text(name + "Caption", plate, kTop, {0.0f, -14.0f}, {190.0f, 24.0f}, caption, 20,
            engine::Text::Align::Center, true);
    return ui.Text(name, plate, kCentre, {0.0f, -8.0f}, {190.0f, 48.0f}, "0", 40,
                   engine::Text::Align::Center, true);
}

// The top bar (hidden while a strike target is picked), the kill feed and the crosshair. The
// compass runs along the top edge above the bar; the clock sits under it, the running mode's
// score box under the clock.
void BuildHudPanels(HudLayout& ui, GameObject* canvas, MatchHud& hud,
                    const MatchHudOptions& options) {
    GameObject* top = ui.Object("TopBar", canvas, kTop, {0.0f, -140.0f}, {700.0f, 180.0f}, false);
    GameObject* clock =
        ui.Panel("ClockPlate", top, kTop, {0.0f, -24.0f}, {170.0f, 46.0f}, true, kPanel, kRounded);
    hud.clockText = ui.Text("Clock", clock, kCentre, {0.0f, 0.0f}, {170.0f, 46.0f}, "00:00", 36,
                            engine::Text::Align::Center, true);

    // The score boxes sit under the top bar at (0, -85), where the solo modes put theirs too.
    hud.teamKillsBox = ui.Object("TeamKillsBox", top, kTop, {0.0f, -85.0f}, {420.0f, 70.0f}, false);
    hud.team1KillsText = ScorePlate(ui, "Team1Kills", hud.teamKillsBox, kCentre, {-104.0f, 0.0f},
                                    options.team1Color, "YOUR TEAM");
    hud.team2KillsText = ScorePlate(ui, "Team2Kills", hud.teamKillsBox, kCentre, {104.0f, 0.0f},
                                    options.team2Color, "ENEMY");

    hud.ffaKillsBox = ui.Object("FreeForAllBox", top, kTop, {0.0f, -85.0f}, {420.0f, 70.0f}, false);
    hud.playerKillsText = ScorePlate(ui, "PlayerKills", hud.ffaKillsBox, kCentre, {-104.0f, 0.0f},
                                     options.team1Color, "YOU");
    hud.maxKillsText = ScorePlate(ui, "MaxKills", hud.ffaKillsBox, kCentre, {104.0f, 0.0f},
                                  engine::Color{0.75f, 0.58f, 0.12f, 1.0f}, "LEADER");
    // On an object that is always active, so the podium hears every ranking while its box is
    // still hidden.
    hud.podium = ui.Object("Podium", canvas, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}, true)
                     ->AddComponent<FreeForAllPodium>();
    for (int i = 0; i < 3; ++i) {
        GameObject* card = ui.Panel("Podium" + std::to_string(i + 1), hud.ffaKillsBox, kBottom,
                                    {-212.0f + 212.0f * static_cast<float>(i), -36.0f},
                                    {204.0f, 50.0f}, false, kPanel, kRounded);
        // Hidden until the first ranking fills it: an empty card draws a blank white avatar.
        auto* display = card->AddComponent<miniProfileDisplay>();
        display->avatarImg = ui.Picture("Avatar", card, kLeft, {26.0f, 0.0f}, {40.0f, 40.0f});
        display->nameText = ui.Text("Name", card, kLeft, {108.0f, 0.0f}, {116.0f, 40.0f}, {}, 18,
                                    engine::Text::Align::Left);
        display->killsText = ui.Text("Kills", card, kRight, {-18.0f, 0.0f}, {32.0f, 40.0f}, {}, 20);
        hud.podium->top.emplace_back(display);
    }

    hud.dominationBox = ui.Panel("DominationBox", top, kTop, {0.0f, -85.0f}, {620.0f, 70.0f}, false,
                                 kPanel, kRounded);
    // Each team's bar fills over a dim track of its own colour, so both colours show from the
    // first second.
    for (const auto& [name, x, color] : {std::tuple{"Team1Track", -150.0f, options.team1Color},
                                         std::tuple{"Team2Track", 150.0f, options.team2Color}}) {
        ui.Picture(name, hud.dominationBox, kCentre, {x, 0.0f}, {280.0f, 44.0f}, "health_bar",
                   engine::Color{color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 0.9f});
    }
    hud.team1PointsFill = ui.Picture("Team1Fill", hud.dominationBox, kCentre, {-150.0f, 0.0f},
                                     {280.0f, 44.0f}, "health_bar", options.team1Color);
    hud.team2PointsFill = ui.Picture("Team2Fill", hud.dominationBox, kCentre, {150.0f, 0.0f},
                                     {280.0f, 44.0f}, "health_bar", options.team2Color);
    hud.team1PointsText = ui.Text("Team1Points", hud.dominationBox, kCentre, {-150.0f, 0.0f},
                                  {160.0f, 50.0f}, "0", 32, engine::Text::Align::Center, true);
    hud.team2PointsText = ui.Text("Team2Points", hud.dominationBox, kCentre, {150.0f, 0.0f},
                                  {160.0f, 50.0f}, "0", 32, engine::Text::Align::Center, true);

    // Below the top bar on the right, clear of the score boxes even on a 4:3 screen.
    GameObject* feed =
        ui.Object("KillFeed", canvas, kTopRight, {-kKillFeedWidth * 0.5f - 24.0f, -370.0f},
                  {kKillFeedWidth, 260.0f}, false);
    feed->AddComponent<engine::LayoutGroup>()->spacing = 6.0f;
    hud.killFeed = feed->AddComponent<killLogManager>();
    hud.killFeed->killLogObject = KillFeedLine();

    GameObject* crosshair =
        ui.Object("Crosshair", canvas, kCentre, {0.0f, 0.0f}, {48.0f, 48.0f}, false);
    crosshair->AddComponent<engine::Image>()->sprite = "crosshair";
    crosshair->GetComponent<engine::Image>()->raycastTarget = false;

    hud.ui->HUDElements = {top, feed, crosshair};
    BuildZoneStatus(ui, hud);
    BuildHitAndDeathLines(ui, crosshair, canvas, hud);
    KeepWorldLabelsOff(top, feed);
}

void BuildBanners(HudLayout& ui, GameObject* canvas, MatchHud& hud) {
    UiManager& m = *hud.ui;
    m.headshotObj = ui.Panel("HeadshotBanner", canvas, kCentre, {0.0f, 220.0f}, {460.0f, 90.0f},
                             false, kPanel, kRounded);
    ui.Text("HeadshotText", m.headshotObj.get(), kCentre, {0.0f, 0.0f}, {460.0f, 90.0f}, "HEADSHOT",
            48, engine::Text::Align::Center, true)
        ->color = kGold;
    m.BigCamText = ui.Panel("StrikeCaption", canvas, kTop, {0.0f, -80.0f}, {700.0f, 90.0f}, false,
                            kPanel, kRounded);
    m._bigcamtype = ui.Text("StrikeType", m.BigCamText.get(), kCentre, {0.0f, 0.0f},
                            {700.0f, 90.0f}, {}, 40, engine::Text::Align::Center, true);
    m.VictoryAnim = ui.Panel("VictoryBanner", canvas, kCentre, {0.0f, 0.0f}, kBackdrop);
    ui.Text("VictoryText", m.VictoryAnim.get(), kCentre, {0.0f, 0.0f}, {1000.0f, 200.0f}, "VICTORY",
            120, engine::Text::Align::Center, true)
        ->color = kGold;
    m._endReasonTexts.push_back(ui.Text("VictoryReason", m.VictoryAnim.get(), kCentre,
                                        {0.0f, -130.0f}, {1400.0f, 60.0f}, {}, 40,
                                        engine::Text::Align::Center, true));
    m.DefeatAnim = ui.Panel("DefeatBanner", canvas, kCentre, {0.0f, 0.0f}, kBackdrop);
    ui.Text("DefeatText", m.DefeatAnim.get(), kCentre, {0.0f, 0.0f}, {1000.0f, 200.0f}, "DEFEAT",
            120, engine::Text::Align::Center, true)
        ->color = engine::colors::red;
    m._endReasonTexts.push_back(ui.Text("DefeatReason", m.DefeatAnim.get(), kCentre,
                                        {0.0f, -130.0f}, {1400.0f, 60.0f}, {}, 40,
                                        engine::Text::Align::Center, true));

    hud.missionBox = ui.Panel("MissionBox", canvas, kCentre, {0.0f, 300.0f}, {900.0f, 110.0f},
                              false, kPanel, kRounded);
    hud.missionText = ui.Text("MissionText", hud.missionBox, kCentre, {0.0f, 0.0f},
                              {900.0f, 110.0f}, {}, 56, engine::Text::Align::Center, true);
    hud.objectiveText = ui.Text("ObjectiveText", hud.missionBox, kCentre, {0.0f, -85.0f},
                                {1400.0f, 50.0f}, {}, 32, engine::Text::Align::Center, true);
    // Inside the mission box, so the countdown goes when the intro hides the box and never
    // stays on screen over the match.
    hud.startTimerBox = ui.Panel("StartTimerBox", hud.missionBox, kCentre, {0.0f, -180.0f},
                                 {220.0f, 140.0f}, false, kPanel, kRounded);
    hud.startTimerText = ui.Text("StartTimer", hud.startTimerBox, kCentre, {0.0f, 0.0f},
                                 {220.0f, 140.0f}, {}, 96, engine::Text::Align::Center, true);

    hud.respawnBox = ui.Panel("RespawnBox", canvas, kCentre, {0.0f, -200.0f}, {520.0f, 130.0f},
                              false, kPanel, kRounded);
    ui.Text("RespawnLabel", hud.respawnBox, kTop, {0.0f, -32.0f}, {520.0f, 50.0f}, "RESPAWN IN",
            30);
    hud.respawnText =
        ui.Text("RespawnTimer", hud.respawnBox, kBottom, {0.0f, 38.0f}, {200.0f, 60.0f}, {}, 48);
}

// The end-of-match scorecard: the two teams side by side, each under its name and the column
// captions; it fits a 4:3 screen.
void BuildScoreCard(HudLayout& ui, GameObject* canvas, MatchHud& hud,
                    const MatchHudOptions& options) {
    UiManager& m = *hud.ui;
    constexpr vec2 kCard{1400.0f, 900.0f};
    hud.scoreCard =
        ui.Panel("ScoreCard", canvas, kCentre, {0.0f, 0.0f}, kCard, false, kPanel, kRounded);
    m._scoreCardPanel = hud.scoreCard;
    ui.Text("Title", hud.scoreCard, kTop, {0.0f, -56.0f}, {600.0f, 64.0f}, "SCOREBOARD", 44);
    for (int team = 1; team <= 2; ++team) {
        const float x = (team == 1 ? -1.0f : 1.0f) * (kScoreRowWidth * 0.5f + 20.0f);
        // In free-for-all every combatant fights alone: the columns are only halves of the list.
        const engine::Color color = options.freeForAll ? engine::Color{0.3f, 0.32f, 0.38f, 1.0f}
                                    : team == 1        ? options.team1Color
                                                       : options.team2Color;
        const char* title = options.freeForAll ? "PLAYERS" : team == 1 ? "YOUR TEAM" : "ENEMY TEAM";
        GameObject* header = ui.Panel("Team" + std::to_string(team) + "Header", hud.scoreCard, kTop,
                                      {x, -130.0f}, {kScoreRowWidth, 50.0f}, true,
                                      engine::Color{color.r, color.g, color.b, 0.8f}, kRounded);
        ui.Text("TeamName", header, kLeft, {170.0f, 0.0f}, {300.0f, 44.0f}, title, 26,
                engine::Text::Align::Left, true);
        ui.Text("ScoreCaption", header, kRight, {-190.0f, 0.0f}, {100.0f, 44.0f}, "SCORE", 20);
        ui.Text("KillsCaption", header, kRight, {-110.0f, 0.0f}, {70.0f, 44.0f}, "K", 22);
        ui.Text("DeathsCaption", header, kRight, {-40.0f, 0.0f}, {70.0f, 44.0f}, "D", 22);
        GameObject* column = ui.Object("Team" + std::to_string(team), hud.scoreCard, kTop,
                                       {x, -480.0f}, {kScoreRowWidth, 640.0f});
        column->AddComponent<engine::LayoutGroup>()->spacing = 6.0f;
        auto& rows = team == 1 ? hud.team1Rows : hud.team2Rows;
        for (int i = 0; i < options.rowsPerTeam; ++i) {
            rows.push_back(ScoreRow(ui, column, "Row" + std::to_string(i)));
        }
    }
    m._endReasonTexts.push_back(ui.Text("Reason", hud.scoreCard, kBottom, {0.0f, 170.0f},
                                        {1200.0f, 50.0f}, {}, 32, engine::Text::Align::Center,
                                        true));
    m._scorecardCloseBtn = ui.Button("CloseButton", hud.scoreCard, kTopRight, {-60.0f, -56.0f}, "X",
                                     Call(m, &UiManager::OnScoreCardNextBtn), {80.0f, 80.0f});
    // Esc goes on as NEXT does: the scorecard is only a stop on the way to the dialog.
    m._scorecardNextBtn = Navigate(ui.Button("NextButton", hud.scoreCard, kBottom, {0.0f, 80.0f},
                                             "NEXT", Call(m, &UiManager::OnScoreCardNextBtn)),
                                   engine::Button::Navigation::Back);
    m._scorecardNextBtn->SetActive(false);
}

// One line of an end dialog's statistics: the label on the left, the number on the right.
engine::Text* StatLine(HudLayout& ui, GameObject* dialog, const std::string& name,
                       const std::string& label, float y) {
    ui.Text(name + "Label", dialog, kCentre, {-130.0f, y}, {300.0f, 50.0f}, label, 32,
            engine::Text::Align::Left);
    return ui.Text(name, dialog, kCentre, {170.0f, y}, {200.0f, 50.0f}, "0", 36,
                   engine::Text::Align::Right);
}

void BuildDialogs(HudLayout& ui, GameObject* canvas, MatchHud& hud) {
    UiManager& m = *hud.ui;
    m.PauseDialouge = ui.Panel("PauseDialog", canvas, kCentre, {0.0f, 0.0f}, {700.0f, 600.0f},
                               false, kPanel, kRounded);
    ui.Text("PauseTitle", m.PauseDialouge.get(), kTop, {0.0f, -70.0f}, {600.0f, 80.0f}, "PAUSED",
            56);
    // Esc leaves the pause panel as it opened it: back to play.
    Navigate(ui.Button("ResumeButton", m.PauseDialouge.get(), kCentre, {0.0f, 60.0f}, "RESUME",
                       Call(m, &UiManager::Resume)),
             engine::Button::Navigation::Back);
    ui.Button("RestartButton", m.PauseDialouge.get(), kCentre, {0.0f, -50.0f}, "RESTART",
              Call(m, &UiManager::Restart));
    ui.Button("MenuButton", m.PauseDialouge.get(), kCentre, {0.0f, -160.0f}, "MENU",
              Call(m, &UiManager::Menu));

    // Both end dialogs: the title, the stars of a win, the player's kills and headshots (and
    // the coins of a win), then the way on.
    for (bool win : {true, false}) {
        GameObject* dialog = ui.Panel(win ? "WinDialog" : "LoseDialog", canvas, kCentre,
                                      {0.0f, 0.0f}, {1000.0f, 760.0f}, false, kPanel, kRounded);
        ui.Text("Title", dialog, kTop, {0.0f, -70.0f}, {900.0f, 90.0f},
                win ? "MISSION COMPLETE" : "MISSION FAILED", 60, engine::Text::Align::Center, true)
            ->color = win ? kGold : engine::colors::red;
        m._endReasonTexts.push_back(ui.Text("Reason", dialog, kTop, {0.0f, -128.0f},
                                            {940.0f, 44.0f}, {}, 28, engine::Text::Align::Center,
                                            true));
        engine::Text* kills = StatLine(ui, dialog, "Kills", "Kills", 90.0f);
        engine::Text* headshots = StatLine(ui, dialog, "Headshots", "Headshots", 30.0f);
        ui.Button("RestartButton", dialog, kBottom, {-300.0f, 90.0f}, "RESTART",
                  Call(m, &UiManager::Restart));
        Navigate(ui.Button("MenuButton", dialog, kBottom, {300.0f, 90.0f}, "MENU",
                           Call(m, &UiManager::Menu)),
                 engine::Button::Navigation::Back);
        if (win) {
            m.WinDialouge = dialog;
            m._GameWinkillsText = kills;
            m._GameWinHeadshotText = headshots;
            for (int i = 0; i < 3; ++i) {
                engine::Image* star =
                    ui.Picture("Star" + std::to_string(i + 1), dialog, kTop,
                               {-130.0f + 130.0f * static_cast<float>(i), -205.0f},
                               {110.0f, 110.0f}, "star", kGold);
                star->gameObject().SetActive(false);
                m._starsImgs.push_back(star);
            }
            m.RewardText = StatLine(ui, dialog, "Reward", "Coins", -30.0f);
            m.RewardText->color = kGold;
            m._2xBtn = ui.Button("DoubleButton", dialog, kCentre, {0.0f, -130.0f}, "2X COINS",
                                 Call(m, &UiManager::On2xBtn));
            // After a win the way on is the focused one; after a loss it is RESTART, the first.
            Navigate(ui.Button("NextLevelButton", dialog, kBottom, {0.0f, 90.0f}, "NEXT",
                               Call(m, &UiManager::NextLevel)),
                     engine::Button::Navigation::Default);
        } else {
            m.LoseDialouge = dialog;
            m._GameOverkillsText = kills;
            m._GameOverHeadshotText = headshots;
        }
    }
}

void BuildLoadingAndFade(HudLayout& ui, GameObject* canvas, MatchHud& hud) {
    GameObject* panel = ui.Panel("LoadingPanel", canvas, kCentre, {0.0f, 0.0f}, kBackdrop, false,
                                 engine::colors::black);
    // On the always-shown canvas: the panel it shows starts hidden.
    hud.loading = canvas->AddComponent<Loading>();
    hud.loading->loadingPanel = panel;
    hud.loading->sliderBar =
        ui.Picture("LoadingBar", panel, kBottom, {0.0f, 120.0f}, {1200.0f, 30.0f}, "health_bar");
    hud.loading->loadingText =
        ui.Text("LoadingText", panel, kBottom, {0.0f, 180.0f}, {300.0f, 50.0f}, "0%", 32);
    hud.ui->_loading = hud.loading;

    GameObject* fadeObject = ui.Object("Fade", canvas, kCentre, {0.0f, 0.0f}, kBackdrop);
    hud.fade = fadeObject->AddComponent<FadeManager>();
    hud.fade->fadeImage = ui.Picture("FadeImage", fadeObject, kCentre, {0.0f, 0.0f}, kBackdrop, {},
                                     engine::colors::black);
    hud.fade->fadeImage->raycastTarget = false;
    hud.fade->fadeImage->gameObject().SetActive(false);
}

}  // namespace

MatchHud BuildMatchHud(engine::Scene& scene, const MatchHudOptions& options) {
    HudLayout ui(scene);
    MatchHud hud;
    hud.presentation = options.presentation;
    hud.canvas = ui.Object("Canvas", nullptr, kCentre, {0.0f, 0.0f}, kScreen);
    // The layout is drawn for 1080 rows; the renderer scales it to the screen's height.
    hud.canvas->AddComponent<engine::Canvas>()->referenceHeight = kScreen.y;
    hud.ui = hud.canvas->AddComponent<UiManager>();
    BuildHurtLayer(ui, hud.canvas, hud);
    BuildControls(ui, hud.canvas, hud);
    BuildHudPanels(ui, hud.canvas, hud, options);
    BuildBanners(ui, hud.canvas, hud);
    KeepWorldLabelsOff(hud.missionBox, hud.respawnBox);
    BuildScoreCard(ui, hud.canvas, hud, options);
    BuildDialogs(ui, hud.canvas, hud);
    BuildLoadingAndFade(ui, hud.canvas, hud);
    return hud;
}

}  // namespace skirmish
