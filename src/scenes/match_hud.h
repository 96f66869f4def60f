#pragma once

#include <array>
#include <vector>

#include "platform/core/color.h"
#include "scenes/hud_presentation.h"

namespace skirmish {

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

class FadeManager;
class Loading;
class UiManager;
class FreeForAllPodium;
class killLogManager;
class playerScoreStatsUI;

// The match scene's screen, as an editor lays it out: what the builder made, for the scene
// builder to wire to the hub, the rules, the clock and the start sequence. Everything is owned
// by the scene; these are handles for the frame the scene is built in.
struct MatchHud {
    HudPresentation presentation = HudPresentation::Touch;
    engine::GameObject* canvas = nullptr;
    UiManager* ui = nullptr;  // wired to every panel, dialog, banner and button below
    Loading* loading = nullptr;
    FadeManager* fade = nullptr;

    engine::Text* clockText = nullptr;
    engine::Text* grenadesText = nullptr;

    // The three score boxes; the running mode shows its own when the match starts.
    engine::GameObject* teamKillsBox = nullptr;
    engine::Text* team1KillsText = nullptr;
    engine::Text* team2KillsText = nullptr;
    engine::GameObject* ffaKillsBox = nullptr;
    engine::Text* playerKillsText = nullptr;
    engine::Text* maxKillsText = nullptr;
    FreeForAllPodium* podium = nullptr;  // its cards sit in the free-for-all box
    engine::GameObject* dominationBox = nullptr;
    engine::Text* team1PointsText = nullptr;
    engine::Text* team2PointsText = nullptr;
    engine::Image* team1PointsFill = nullptr;
    engine::Image* team2PointsFill = nullptr;
    engine::Text* zoneStatusText = nullptr;  // who holds the zone, under the two bars

    // The end-of-match scorecard holds the scoreboard's rows: one per combatant of each team.
    engine::GameObject* scoreCard = nullptr;
    std::vector<playerScoreStatsUI*> team1Rows;
    std::vector<playerScoreStatsUI*> team2Rows;
    killLogManager* killFeed = nullptr;

    // The start sequence's title box and countdown.
    engine::GameObject* missionBox = nullptr;
    engine::Text* objectiveText = nullptr;
    engine::Text* missionText = nullptr;
    engine::GameObject* startTimerBox = nullptr;
    engine::Text* startTimerText = nullptr;

    // The player's respawn countdown.
    engine::GameObject* respawnBox = nullptr;
    engine::Text* respawnText = nullptr;

    // Hit and hurt feedback: the red vignette and the eight bearing arcs (under everything
    // else), the hit marker on the crosshair, and the death line over the respawn countdown.
    engine::Image* hurtVignette = nullptr;
    std::array<engine::Image*, 8> hurtArcs{};
    engine::Image* hitMarker = nullptr;
    engine::GameObject* killedByBox = nullptr;
    engine::Text* killedByText = nullptr;
    // Under the death line while the death view shows the killer's side: what it was doing.
    engine::GameObject* killCamBox = nullptr;
    engine::Text* killCamText = nullptr;
};

struct MatchHudOptions {
    int rowsPerTeam = 5;  // scorecard rows of each team
    HudPresentation presentation = HudPresentation::Touch;
    // The two teams' colours, for their score boxes; the player plays in team 1.
    engine::Color team1Color{0.2f, 0.6f, 1.0f, 1.0f};
    engine::Color team2Color{1.0f, 0.25f, 0.2f, 1.0f};
    bool freeForAll = false;  // the scorecard lists rivals, not two teams
};

// Builds the HUD into `scene`: touch controls, the top bar (clock, score boxes), the grenade
// button with its count, the kill feed, the crosshair, the headshot banner, the strike caption,
// the start sequence's boxes, the victory and defeat banners, the scorecard, the pause, win and
// lose dialogs with their buttons, the loading panel and the fade picture. Panels start hidden
// as authored; UiManager shows them.
MatchHud BuildMatchHud(engine::Scene& scene, const MatchHudOptions& options);

}  // namespace skirmish
