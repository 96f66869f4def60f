#pragma once

#include <string>

#include "match/game_mode.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The zombie levels the level selection offers.
inline constexpr int kZombieLevelCount = 50;

// Kills that win zombie level `level`: 3 more per level from 5, at most 100 (level 32 on).
int ZombieKillTarget(int level);
// The pre-match line stating the target: "Kill 5 Zombies Within Given Time".
std::string ZombieObjectiveText(int target);
// Most zombies alive at once for a kill target: half of it, within 5..15.
int ZombieMaxAlive(int target);

// Zombie levels: the player alone must kill AppController::_ZombieTarget zombies before the
// clock runs out, with a few extra lives: each death while lives are left brings the player
// back 3 seconds later; a death with none left, or time-up, loses.
//
// The mode's spawner object must carry a ZombieSpawner: it creates exactly as many zombies as
// the target, so every one of them must die for a win.
class ZombieMode : public GameMode {
public:
    static constexpr float kRespawnSeconds = 3.0f;

    engine::Ref<engine::Text> _playerKillsText;
    engine::Ref<engine::Text> _remainingLivesText;
    // Optional: the kills that win ("/5"), beside the kill count, so the count reads as progress.
    engine::Ref<engine::Text> _killTargetText;
    float ChancesToSpawn = 2.0f;  // lives left
    int _playerKills = 0;
    engine::Ref<K_PlayerStats> _player;  // found on the hub's player when first needed

    void Start() override;
    void CheckGameCondition(K_PlayerStats* _killed) override;
    std::string ObjectiveLine() const override;

private:
    void Redraw();
    K_PlayerStats* FindPlayer();
};

}  // namespace skirmish
