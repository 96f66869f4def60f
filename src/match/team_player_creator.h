#pragma once

#include <functional>
#include <vector>

#include "data/bot_names.h"
#include "data/player_data.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace engine {
class Animator;
class Routine;
}  // namespace engine

class TeamplayerDisplay;

// The lobby before an MP match: fills ten slots with the player and nine named bots, reveals
// them one by one while a search clock counts up, shows the versus screen and loads the match.
class TeamPlayerCreator : public engine::Component {
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kTeamSize = 5;  // slots 0-4 are team 1, 5-9 team 2 (not in free-for-all)

    // Belongs to the current engine (see GameManager); the last lobby started wins.
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::LastCreatedWins;
    static engine::Ref<TeamPlayerCreator>& instance();

    PlayerDataAsset pd;      // the shipped asset when none is assigned
    BotNamesAsset botNames;  // the shipped asset when none is assigned
    std::vector<engine::Ref<TeamplayerDisplay>> _players;  // the ten slots
    std::vector<engine::Color> _teamColor;  // index = team number; the shipped table when empty
    engine::Ref<engine::GameObject> _timer;
    engine::Ref<engine::GameObject> _vs;
    engine::Ref<engine::GameObject> _teamTitle;
    engine::Ref<engine::Text> _timerText;
    engine::Ref<engine::Animator> _timerAnim;  // trigger "animate" on every tick of the clock
    engine::Ref<engine::Animator> _mapAnim;    // trigger "animate" when the search ends
    // Loads a scene through the loading screen. Empty while the scene has no loading screen:
    // the lobby then stops at the versus screen and says so in the log.
    std::function<void(int sceneNum)> _loading;
    bool initialized = false;  // all ten slots are shown

    void Start() override;
    void OnDisable() override;

    // Writes fresh records into the ten slots and copies them into the roster holder.
    void InitMPTeams();

private:
    engine::Routine SearchTimer();
    engine::Routine RevealSlots();
    void ShowSlot(int index);
    int ShownSlotCount() const;
    engine::Color TeamColor(int team) const;
};

}  // namespace skirmish
