#pragma once

#include <glm/glm.hpp>

#include "data/npc_weapon_data.h"
#include "platform/core/object_template.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class AirStrikeJet;
class GameManager;
class HeliStrike;
class ScoreStreakManager;

// The sentry turret of the turret streak: a base, a head that turns and one gun in it, a record
// that takes the player's side, and a short flash when its lifetime ends. `gun` gives the gun's
// numbers; without one it fires the built-in sentry gun.
engine::ObjectTemplate SentryTurretTemplate(NpcWeaponDataAsset gun = nullptr);
// One air-strike bomb: a falling body that goes off at its first impact, crediting the player.
engine::ObjectTemplate AirStrikeBombTemplate();
// The marker the strike-target picker places on the picked point.
engine::ObjectTemplate StrikeMarkerTemplate();

// Where the strike pieces go on a map.
struct StreakPlacement {
    glm::vec3 mapCentre{0.0f};
    float mapSize = 100.0f;  // the side of the playing area, metres
};

// What BuildScoreStreaks made; handles for the frame the scene is built in.
struct ScoreStreakRig {
    ScoreStreakManager* manager = nullptr;
    AirStrikeJet* jet = nullptr;
    HeliStrike* heli = nullptr;
    engine::GameObject* topCamera = nullptr;
};

// Builds the streak manager (its buttons are the HUD's, see BuildStreakHud), the parked jet and
// helicopter, and the overhead camera with its picker, all inactive until used, and wires them
// to the hub (topCamera, tp, ASJ, HS).
ScoreStreakRig BuildScoreStreaks(engine::Scene& scene, GameManager& hub,
                                 const StreakPlacement& placement,
                                 NpcWeaponDataAsset turretGun = nullptr);

}  // namespace skirmish
