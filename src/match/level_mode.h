#pragma once

#include <memory>
#include <vector>

#include "data/missions.h"
#include "match/game_mode.h"
#include "platform/core/object_template.h"

namespace skirmish {

class EnemyStreamSpawner;
class ObjectiveUI;

// The campaign: the player alone against a stream of enemies until the mission's kill target
// is reached (a win) or the player dies or time runs out (a loss). Secondary objectives are
// counted by the HUD's counters and become the stars of a win.
//
// The mode's spawner object must carry an EnemySpawner: the mission sets its templates, how
// many it creates in all and how many may be alive at once.
class LevelMode : public GameMode {
public:
    // Hit points above which a win also meets the half-health objective (of 200 at the start).
    static constexpr float kHalfHealth = 100.0f;

    std::shared_ptr<const Missions> _missions;  // this map's missions; none: the shipped ones
    std::vector<engine::Ref<engine::GameObject>> _playerSpawns;  // position and rotation
    std::vector<engine::Ref<ObjectiveUI>> _objectiveUI;  // entry 0 counts the primary objective
    MissionInfo currentLevel;
    // Every enemy type of the map, in the order of the missions' enemyTypes.
    std::vector<engine::ObjectTemplate> _npcs;
    engine::Ref<K_PlayerStats> _player;

    void Start() override;
    void OnKill(K_PlayerStats* r1, K_PlayerStats* r2) override;
    void CheckGameCondition(K_PlayerStats* _killed) override;
    // Objectives met: counters whose value has reached their target.
    int getStars() const override;
    std::string ObjectiveLine() const override;

    // The enemy templates `mission` sends, from the map's `npcs`: all of them, or those its
    // _enemies name, in order with repeats. Indexes the map lacks are left out.
    static std::vector<engine::ObjectTemplate> EnemiesOf(
        const MissionInfo& mission, const std::vector<engine::ObjectTemplate>& npcs);

private:
    bool LoadMission();
    void FillPlayerRecord();
    void SetUpSpawner();
    void PlacePlayer();
    void ShowObjectives();
    int PrimaryTarget() const { return currentLevel.PrimaryObjective.targetValue; }

    bool hasMission_ = false;
};

}  // namespace skirmish
