#include "scenes/match_hud.h"

#include <string>
#include <utility>

#include "app/fade_manager.h"
#include "app/loading.h"
#include "hud/kill_log_manager.h"
#include "hud/kill_log_ui.h"
#include "hud/mini_profile_display.h"
#include "hud/player_score_stats_ui.h"
#include "hud/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {

using engine::GameObject;
using glm::vec2;

// The reference screen the layout is drawn for; the renderer scales it by screen height.
constexpr vec2 kScreen{1920.0f, 1080.0f};

constexpr engine::Color kPanel{0.05f, 0.06f, 0.08f, 0.8f};
constexpr engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};

// Lays out widgets on one scene: every object gets a rectangle anchored in its parent.
class Layout {
public:
    explicit Layout(engine::Scene& scene) : scene_(scene) {}

    GameObject* Object(const std::string& name, GameObject* parent, vec2 anchor, vec2 position,
                       vec2 size, bool shown = true) {
        GameObject* object = scene_.CreateObject(name, parent ? &parent->transform() : nullptr);
        auto* rect = object->AddComponent<engine::UiRect>();
        rect->anchor = anchor;
        rect->anchoredPosition = position;
        rect->size = size;
        object->SetActive(shown);
        return object;
    }
    GameObject* Panel(const std::string& name, GameObject* parent, vec2 anchor, vec2 position,
                      vec2 size, bool shown = false, engine::Color color = kPanel) {
        GameObject* object = Object(name, parent, anchor, position, size, shown);
        object->AddComponent<engine::Image>()->color = color;
        return object;
    }
    engine::Text* Text(const std::string& name, GameObject* parent, vec2 anchor, vec2 position,
                       vec2 size, std::string text = {}, int fontSize = 28,
                       engine::Text::Align align = engine::Text::Align::Center) {
        auto* widget = Object(name, parent, anchor, position, size)->AddComponent<engine::Text>();
        widget->text = std::move(text);
        widget->fontSize = fontSize;
        widget->alignment = align;
        return widget;
    }
    engine::Image* Picture(const std::string& name, GameObject* parent, vec2 anchor, vec2 position,
                           vec2 size, std::string sprite = {}) {
        auto* image = Object(name, parent, anchor, position, size)->AddComponent<engine::Image>();
        image->sprite = std::move(sprite);
        return image;
    }
    // A labelled button that calls `onClick` on the match screen controller while it lives.
    GameObject* Button(const std::string& name, GameObject* parent, vec2 anchor, vec2 position,
                       std::string label, engine::Ref<UiManager> ui, void (UiManager::*onClick)(),
                       vec2 size = {260.0f, 80.0f}) {
        GameObject* object = Panel(name, parent, anchor, position, size, true,
                                   engine::Color{0.2f, 0.45f, 0.8f, 1.0f});
        auto* button = object->AddComponent<engine::Button>();
        if (onClick) {
            button->AddListener([ui, onClick] {
                if (UiManager* target = ui.get()) {
                    (target->*onClick)();
                }
            });
        }
        Text(name + "Label", object, {0.5f, 0.5f}, {0.0f, 0.0f}, size, std::move(label), 30);
        return object;
    }

private:
    engine::Scene& scene_;
};

constexpr vec2 kCentre{0.5f, 0.5f};
constexpr vec2 kTop{0.5f, 1.0f};
constexpr vec2 kTopLeft{0.0f, 1.0f};
constexpr vec2 kTopRight{1.0f, 1.0f};
constexpr vec2 kBottomLeft{0.0f, 0.0f};
constexpr vec2 kBottomRight{1.0f, 0.0f};

// One scoreboard row: looks, name and score of one combatant.
playerScoreStatsUI* ScoreRow(Layout& ui, GameObject* parent, const std::string& name) {
    GameObject* row = ui.Panel(name, parent, kTop, {0.0f, 0.0f}, {820.0f, 56.0f}, true,
                               engine::Color{0.12f, 0.13f, 0.16f, 0.9f});
    auto* stats = row->AddComponent<playerScoreStatsUI>();
    stats->avatarImg = ui.Picture("Avatar", row, {0.0f, 0.5f}, {30.0f, 0.0f}, {48.0f, 48.0f});
    stats->borderImg = ui.Picture("Border", row, {0.0f, 0.5f}, {30.0f, 0.0f}, {52.0f, 52.0f});
    stats->flagImg = ui.Picture("Flag", row, {0.0f, 0.5f}, {80.0f, 0.0f}, {36.0f, 24.0f});
    stats->rankImg = ui.Picture("Rank", row, {0.0f, 0.5f}, {120.0f, 0.0f}, {36.0f, 36.0f});
    stats->nameText = ui.Text("Name", row, {0.0f, 0.5f}, {300.0f, 0.0f}, {300.0f, 48.0f}, {}, 26,
                              engine::Text::Align::Left);
    stats->scoreText = ui.Text("Score", row, {1.0f, 0.5f}, {-260.0f, 0.0f}, {100.0f, 48.0f});
    stats->killsText = ui.Text("Kills", row, {1.0f, 0.5f}, {-150.0f, 0.0f}, {80.0f, 48.0f});
    stats->deathsText = ui.Text("Deaths", row, {1.0f, 0.5f}, {-60.0f, 0.0f}, {80.0f, 48.0f});
    return stats;
}

// One kill-feed line: the killer's and the victim's names, each in its team colour.
engine::ObjectTemplate KillFeedLine() {
    return {"KillFeedLine", [](GameObject& root) {
                engine::Scene& scene = root.scene();
                Layout ui(scene);
                auto* rect = root.AddComponent<engine::UiRect>();
                rect->size = {460.0f, 40.0f};
                auto* line = root.AddComponent<killLogUi>();
                line->killernameText = ui.Text("Killer", &root, {0.0f, 0.5f}, {100.0f, 0.0f},
                                               {200.0f, 36.0f}, {}, 24, engine::Text::Align::Right);
                ui.Text("Icon", &root, kCentre, {0.0f, 0.0f}, {40.0f, 36.0f}, ">", 24);
                line->killednameText = ui.Text("Victim", &root, {1.0f, 0.5f}, {-100.0f, 0.0f},
                                               {200.0f, 36.0f}, {}, 24, engine::Text::Align::Left);
            }};
}

void BuildControls(Layout& ui, GameObject* canvas, MatchHud& hud) {
    UiManager& m = *hud.ui;
    const engine::Ref<UiManager> ref(&m);
    // The sticks and fire buttons are read by the touch input; here they are what shows.
    GameObject* move =
        ui.Panel("MoveStick", canvas, kBottomLeft, {220.0f, 220.0f}, {280.0f, 280.0f}, true);
    GameObject* look = ui.Panel("LookPad", canvas, kBottomRight, {-420.0f, 300.0f},
                                {600.0f, 500.0f}, true, engine::Color{0, 0, 0, 0});
    GameObject* fire = ui.Button("FireButton", canvas, kBottomRight, {-180.0f, 200.0f}, "FIRE", ref,
                                 nullptr, {180.0f, 180.0f});
    GameObject* aim = ui.Button("AimButton", canvas, kBottomRight, {-380.0f, 140.0f}, "AIM", ref,
                                nullptr, {120.0f, 120.0f});
    GameObject* reload = ui.Button("ReloadButton", canvas, kBottomRight, {-180.0f, 400.0f}, "R",
                                   ref, nullptr, {110.0f, 110.0f});
    GameObject* jump = ui.Button("JumpButton", canvas, kBottomRight, {-340.0f, 320.0f}, "JUMP", ref,
                                 nullptr, {120.0f, 120.0f});
    GameObject* grenade = ui.Button("GrenadeButton", canvas, kBottomRight, {-520.0f, 120.0f}, "G",
                                    ref, nullptr, {110.0f, 110.0f});
    hud.grenadesText =
        ui.Text("GrenadeCount", grenade, {1.0f, 1.0f}, {-10.0f, -10.0f}, {40.0f, 30.0f}, "0", 22);
    GameObject* pause = ui.Button("PauseButton", canvas, kTopRight, {-70.0f, -60.0f}, "II", ref,
                                  &UiManager::Pause, {90.0f, 90.0f});
    m.Controls = {move, look, fire, aim, reload, jump, grenade, pause};
    m.grenadeButton = grenade;
    m.pauseButton = pause;
}

// The top bar (hidden while a strike target is picked), the kill feed and the crosshair.
void BuildHudPanels(Layout& ui, GameObject* canvas, MatchHud& hud) {
    GameObject* top = ui.Object("TopBar", canvas, kTop, {0.0f, -70.0f}, {900.0f, 120.0f}, false);
    hud.clockText = ui.Text("Clock", top, kTop, {0.0f, -30.0f}, {200.0f, 50.0f}, "00:00", 40);

    hud.teamKillsBox = ui.Panel("TeamKillsBox", top, kTop, {0.0f, -85.0f}, {420.0f, 60.0f});
    hud.team1KillsText = ui.Text("Team1Kills", hud.teamKillsBox, {0.25f, 0.5f}, {0.0f, 0.0f},
                                 {160.0f, 50.0f}, "0", 36);
    hud.team2KillsText = ui.Text("Team2Kills", hud.teamKillsBox, {0.75f, 0.5f}, {0.0f, 0.0f},
                                 {160.0f, 50.0f}, "0", 36);

    hud.ffaKillsBox = ui.Panel("FreeForAllBox", top, kTop, {0.0f, -85.0f}, {420.0f, 60.0f});
    hud.playerKillsText = ui.Text("PlayerKills", hud.ffaKillsBox, {0.25f, 0.5f}, {0.0f, 0.0f},
                                  {160.0f, 50.0f}, "0", 36);
    hud.maxKillsText =
        ui.Text("MaxKills", hud.ffaKillsBox, {0.75f, 0.5f}, {0.0f, 0.0f}, {160.0f, 50.0f}, "0", 36);
    for (int i = 0; i < 3; ++i) {
        GameObject* card = ui.Panel("Podium" + std::to_string(i + 1), hud.ffaKillsBox, {0.0f, 0.0f},
                                    {60.0f + 150.0f * i, -60.0f}, {140.0f, 50.0f}, true);
        auto* display = card->AddComponent<miniProfileDisplay>();
        display->avatarImg =
            ui.Picture("Avatar", card, {0.0f, 0.5f}, {25.0f, 0.0f}, {40.0f, 40.0f});
        display->nameText =
            ui.Text("Name", card, {0.0f, 0.5f}, {90.0f, 0.0f}, {90.0f, 40.0f}, {}, 18);
        display->killsText =
            ui.Text("Kills", card, {1.0f, 0.5f}, {-15.0f, 0.0f}, {30.0f, 40.0f}, {}, 18);
        hud.podium.push_back(display);
    }

    hud.dominationBox = ui.Panel("DominationBox", top, kTop, {0.0f, -85.0f}, {620.0f, 60.0f});
    hud.team1PointsFill =
        ui.Picture("Team1Fill", hud.dominationBox, {0.25f, 0.5f}, {0.0f, 0.0f}, {280.0f, 40.0f});
    hud.team1PointsFill->color = engine::Color{0.2f, 0.5f, 1.0f, 1.0f};
    hud.team2PointsFill =
        ui.Picture("Team2Fill", hud.dominationBox, {0.75f, 0.5f}, {0.0f, 0.0f}, {280.0f, 40.0f});
    hud.team2PointsFill->color = engine::Color{1.0f, 0.3f, 0.2f, 1.0f};
    hud.team1PointsText = ui.Text("Team1Points", hud.dominationBox, {0.25f, 0.5f}, {0.0f, 0.0f},
                                  {160.0f, 50.0f}, "0", 32);
    hud.team2PointsText = ui.Text("Team2Points", hud.dominationBox, {0.75f, 0.5f}, {0.0f, 0.0f},
                                  {160.0f, 50.0f}, "0", 32);

    GameObject* feed =
        ui.Object("KillFeed", canvas, kTopRight, {-280.0f, -200.0f}, {480.0f, 300.0f}, false);
    feed->AddComponent<engine::LayoutGroup>()->spacing = 4.0f;
    hud.killFeed = feed->AddComponent<killLogManager>();
    hud.killFeed->killLogObject = KillFeedLine();

    GameObject* crosshair =
        ui.Object("Crosshair", canvas, kCentre, {0.0f, 0.0f}, {40.0f, 40.0f}, false);
    crosshair->AddComponent<engine::Image>()->sprite = "crosshair";

    hud.ui->HUDElements = {top, feed, crosshair};
}

void BuildBanners(Layout& ui, GameObject* canvas, MatchHud& hud) {
    UiManager& m = *hud.ui;
    m.headshotObj = ui.Panel("HeadshotBanner", canvas, kCentre, {0.0f, 220.0f}, {420.0f, 80.0f});
    ui.Text("HeadshotText", m.headshotObj.get(), kCentre, {0.0f, 0.0f}, {420.0f, 80.0f}, "HEADSHOT",
            44)
        ->color = kGold;
    m.BigCamText = ui.Panel("StrikeCaption", canvas, kTop, {0.0f, -80.0f}, {700.0f, 90.0f});
    m._bigcamtype =
        ui.Text("StrikeType", m.BigCamText.get(), kCentre, {0.0f, 0.0f}, {700.0f, 90.0f}, {}, 40);
    m.VictoryAnim = ui.Panel("VictoryBanner", canvas, kCentre, {0.0f, 0.0f}, kScreen);
    ui.Text("VictoryText", m.VictoryAnim.get(), kCentre, {0.0f, 0.0f}, {900.0f, 200.0f}, "VICTORY",
            120)
        ->color = kGold;
    m.DefeatAnim = ui.Panel("DefeatBanner", canvas, kCentre, {0.0f, 0.0f}, kScreen);
    ui.Text("DefeatText", m.DefeatAnim.get(), kCentre, {0.0f, 0.0f}, {900.0f, 200.0f}, "DEFEAT",
            120)
        ->color = engine::colors::red;

    hud.missionBox = ui.Panel("MissionBox", canvas, kCentre, {0.0f, 300.0f}, {900.0f, 110.0f});
    hud.missionText =
        ui.Text("MissionText", hud.missionBox, kCentre, {0.0f, 0.0f}, {900.0f, 110.0f}, {}, 56);
    // Inside the mission box, so the countdown goes when the intro hides the box and never
    // stays on screen over the match.
    hud.startTimerBox =
        ui.Panel("StartTimerBox", hud.missionBox, kCentre, {0.0f, -180.0f}, {220.0f, 140.0f});
    hud.startTimerText =
        ui.Text("StartTimer", hud.startTimerBox, kCentre, {0.0f, 0.0f}, {220.0f, 140.0f}, {}, 96);

    hud.respawnBox = ui.Panel("RespawnBox", canvas, kCentre, {0.0f, -200.0f}, {520.0f, 120.0f});
    ui.Text("RespawnLabel", hud.respawnBox, kTop, {0.0f, -30.0f}, {520.0f, 50.0f}, "RESPAWN IN",
            30);
    hud.respawnText = ui.Text("RespawnTimer", hud.respawnBox, {0.5f, 0.0f}, {0.0f, 35.0f},
                              {200.0f, 60.0f}, {}, 48);
}

void BuildScoreCard(Layout& ui, GameObject* canvas, MatchHud& hud, int rowsPerTeam) {
    UiManager& m = *hud.ui;
    const engine::Ref<UiManager> ref(&m);
    hud.scoreCard = ui.Panel("ScoreCard", canvas, kCentre, {0.0f, 0.0f}, {1760.0f, 900.0f});
    m._scoreCardPanel = hud.scoreCard;
    for (int team = 1; team <= 2; ++team) {
        GameObject* column =
            ui.Object("Team" + std::to_string(team), hud.scoreCard,
                      {team == 1 ? 0.25f : 0.75f, 1.0f}, {0.0f, -380.0f}, {840.0f, 640.0f});
        column->AddComponent<engine::LayoutGroup>()->spacing = 6.0f;
        auto& rows = team == 1 ? hud.team1Rows : hud.team2Rows;
        for (int i = 0; i < rowsPerTeam; ++i) {
            rows.push_back(ScoreRow(ui, column, "Row" + std::to_string(i)));
        }
    }
    m._scorecardCloseBtn = ui.Button("CloseButton", hud.scoreCard, kTopRight, {-70.0f, -60.0f}, "X",
                                     ref, &UiManager::OnScoreCardNextBtn, {90.0f, 90.0f});
    m._scorecardNextBtn = ui.Button("NextButton", hud.scoreCard, {0.5f, 0.0f}, {0.0f, 80.0f},
                                    "NEXT", ref, &UiManager::OnScoreCardNextBtn);
    m._scorecardNextBtn->SetActive(false);
}

void BuildDialogs(Layout& ui, GameObject* canvas, MatchHud& hud) {
    UiManager& m = *hud.ui;
    const engine::Ref<UiManager> ref(&m);
    m.PauseDialouge = ui.Panel("PauseDialog", canvas, kCentre, {0.0f, 0.0f}, {700.0f, 600.0f});
    ui.Text("PauseTitle", m.PauseDialouge.get(), kTop, {0.0f, -70.0f}, {600.0f, 80.0f}, "PAUSED",
            56);
    ui.Button("ResumeButton", m.PauseDialouge.get(), kCentre, {0.0f, 60.0f}, "RESUME", ref,
              &UiManager::Resume);
    ui.Button("RestartButton", m.PauseDialouge.get(), kCentre, {0.0f, -50.0f}, "RESTART", ref,
              &UiManager::Restart);
    ui.Button("MenuButton", m.PauseDialouge.get(), kCentre, {0.0f, -160.0f}, "MENU", ref,
              &UiManager::Menu);

    // Both end dialogs: the player's kills and headshots, then the way on.
    for (bool win : {true, false}) {
        GameObject* dialog = ui.Panel(win ? "WinDialog" : "LoseDialog", canvas, kCentre,
                                      {0.0f, 0.0f}, {1000.0f, 760.0f});
        ui.Text("Title", dialog, kTop, {0.0f, -70.0f}, {800.0f, 90.0f},
                win ? "MISSION COMPLETE" : "MISSION FAILED", 60)
            ->color = win ? kGold : engine::colors::red;
        ui.Text("KillsLabel", dialog, kCentre, {-150.0f, 200.0f}, {300.0f, 50.0f}, "Kills", 32);
        ui.Text("HeadshotsLabel", dialog, kCentre, {-150.0f, 140.0f}, {300.0f, 50.0f}, "Headshots",
                32);
        engine::Text* kills =
            ui.Text("Kills", dialog, kCentre, {150.0f, 200.0f}, {200.0f, 50.0f}, "0", 32);
        engine::Text* headshots =
            ui.Text("Headshots", dialog, kCentre, {150.0f, 140.0f}, {200.0f, 50.0f}, "0", 32);
        ui.Button("RestartButton", dialog, {0.5f, 0.0f}, {-300.0f, 90.0f}, "RESTART", ref,
                  &UiManager::Restart);
        ui.Button("MenuButton", dialog, {0.5f, 0.0f}, {300.0f, 90.0f}, "MENU", ref,
                  &UiManager::Menu);
        if (win) {
            m.WinDialouge = dialog;
            m._GameWinkillsText = kills;
            m._GameWinHeadshotText = headshots;
            for (int i = 0; i < 3; ++i) {
                engine::Image* star =
                    ui.Picture("Star" + std::to_string(i + 1), dialog, kCentre,
                               {-140.0f + 140.0f * i, 320.0f - 180.0f}, {110.0f, 110.0f}, "star");
                star->color = kGold;
                star->gameObject().SetActive(false);
                m._starsImgs.push_back(star);
            }
            ui.Text("RewardLabel", dialog, kCentre, {-150.0f, 40.0f}, {300.0f, 50.0f}, "Coins", 32);
            m.RewardText =
                ui.Text("Reward", dialog, kCentre, {150.0f, 40.0f}, {200.0f, 50.0f}, "0", 40);
            m._2xBtn = ui.Button("DoubleButton", dialog, kCentre, {0.0f, -80.0f}, "2X COINS", ref,
                                 &UiManager::On2xBtn);
            ui.Button("NextLevelButton", dialog, {0.5f, 0.0f}, {0.0f, 90.0f}, "NEXT", ref,
                      &UiManager::NextLevel);
        } else {
            m.LoseDialouge = dialog;
            m._GameOverkillsText = kills;
            m._GameOverHeadshotText = headshots;
        }
    }
}

void BuildLoadingAndFade(Layout& ui, GameObject* canvas, MatchHud& hud) {
    GameObject* panel = ui.Panel("LoadingPanel", canvas, kCentre, {0.0f, 0.0f}, kScreen, false,
                                 engine::colors::black);
    // On the always-shown canvas: the panel it shows starts hidden.
    hud.loading = canvas->AddComponent<Loading>();
    hud.loading->loadingPanel = panel;
    hud.loading->sliderBar =
        ui.Picture("LoadingBar", panel, {0.5f, 0.0f}, {0.0f, 120.0f}, {1200.0f, 30.0f});
    hud.loading->loadingText =
        ui.Text("LoadingText", panel, {0.5f, 0.0f}, {0.0f, 180.0f}, {300.0f, 50.0f}, "0%", 32);
    hud.ui->_loading = hud.loading;

    GameObject* fadeObject = ui.Object("Fade", canvas, kCentre, {0.0f, 0.0f}, kScreen);
    hud.fade = fadeObject->AddComponent<FadeManager>();
    hud.fade->fadeImage = ui.Picture("FadeImage", fadeObject, kCentre, {0.0f, 0.0f}, kScreen);
    hud.fade->fadeImage->color = engine::colors::black;
    hud.fade->fadeImage->raycastTarget = false;
    hud.fade->fadeImage->gameObject().SetActive(false);
}

}  // namespace

MatchHud BuildMatchHud(engine::Scene& scene, int rowsPerTeam) {
    Layout ui(scene);
    MatchHud hud;
    hud.canvas = ui.Object("Canvas", nullptr, kCentre, {0.0f, 0.0f}, kScreen);
    // The layout is drawn for 1080 rows; the renderer scales it to the screen's height.
    hud.canvas->AddComponent<engine::Canvas>()->referenceHeight = kScreen.y;
    hud.ui = hud.canvas->AddComponent<UiManager>();
    BuildControls(ui, hud.canvas, hud);
    BuildHudPanels(ui, hud.canvas, hud);
    BuildBanners(ui, hud.canvas, hud);
    BuildScoreCard(ui, hud.canvas, hud, rowsPerTeam);
    BuildDialogs(ui, hud.canvas, hud);
    BuildLoadingAndFade(ui, hud.canvas, hud);
    return hud;
}

}  // namespace skirmish
