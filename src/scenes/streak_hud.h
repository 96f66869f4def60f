#pragma once

#include <array>

#include "scenes/hud_presentation.h"

namespace skirmish {

namespace engine {
class Camera;
class GameObject;
class Scene;
class Text;
}  // namespace engine

class AutoFireBtn;
class BigMiniMap;
class Compass;
class MiniMap;
class MiniMapCamera;
class PlayerHealthDisplay;
class ScoreStreakBtn;
class ScoreStreakManager;
class UseMedKitBtn;
class grenadeBtnUi;

// What BuildStreakHud made; handles for the frame the scene is built in.
struct StreakHud {
    engine::GameObject* root = nullptr;  // hidden with the HUD while a strike target is picked
    Compass* compass = nullptr;
    engine::GameObject* miniMap = nullptr;  // the small map's frame; a press opens the big one
    MiniMap* miniMapBlips = nullptr;        // puts the map camera's picture in the frame
    engine::Camera* miniMapCamera = nullptr;
    MiniMapCamera* miniMapFollow = nullptr;
    BigMiniMap* bigMap = nullptr;
    PlayerHealthDisplay* health = nullptr;
    UseMedKitBtn* medikit = nullptr;
    grenadeBtnUi* grenades = nullptr;  // when a grenade count text was given
    AutoFireBtn* autoFire = nullptr;
    // turret, airstrike, chopper, nuclear
    std::array<ScoreStreakBtn*, 4> streaks{};
};

// Points each streak button needs: three kills for the turret, five for the air strike, seven
// for the helicopter; the nuclear button fills over a long streak and does nothing.
inline constexpr std::array<float, 4> kStreakThresholds{300.0f, 500.0f, 700.0f, 2500.0f};

// Builds the in-match HUD pieces of the player's kit under `canvas`: the compass, the mini-map
// (a camera over the player drawing into the top-left corner, the player's arrow and the
// markers' layer) with its enlarged view, the player's health, the medikit and automatic-fire
// buttons, and the four streak buttons, wired to `streaks`. `player` is the player's object;
// `grenadeCount` (optional) is the grenade button's counter text; `presentation` places the
// buttons for thumbs or for keys.
StreakHud BuildStreakHud(engine::Scene& scene, engine::GameObject& canvas,
                         ScoreStreakManager& streaks, engine::GameObject& player,
                         engine::Text* grenadeCount = nullptr,
                         HudPresentation presentation = HudPresentation::Touch);

}  // namespace skirmish
