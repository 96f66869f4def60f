#pragma once

#include <string>
#include <vector>

#include "app/loading.h"
#include "app/menu_services.h"
#include "match/game_mode_type.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// One map as the loading screen shows it.
struct mapStruct {
    std::string _mapName;
    std::string _mapSp;  // picture
};

// One mode as the loading screen names it, with a tip for the player.
struct modeStruct {
    std::string modeName;
    std::string modeTip;
};

// The screen before every match: it reveals the map and the mode, draws the map at random for
// every mode but the campaign, shows the objective of a campaign or zombie level, and loads the
// match; in the imitation-multiplayer modes it hands over to the lobby, which loads the match
// when it is full.
class GameplayLoadingManager : public engine::Component {
public:
    std::vector<mapStruct> _maps;    // in map-index order
    std::vector<modeStruct> _modes;  // by ModeNumber
    engine::Ref<engine::Image> mapImg;
    engine::Ref<engine::Text> mapName;
    engine::Ref<engine::Text> modeName;
    engine::Ref<engine::Text> modeTip;
    engine::Ref<engine::GameObject> MapObj;  // its Animator has the trigger "animate2"
    engine::Ref<engine::GameObject> ModeTitleObj;
    engine::Ref<engine::GameObject> ModeTipObj;
    engine::Ref<engine::GameObject> MPScreenObj;  // the lobby
    engine::Ref<engine::GameObject> CareerObj;
    engine::Ref<engine::GameObject> ZombieObj;
    engine::Ref<engine::Text> ZombieObjectiveText;
    engine::Ref<Loading> _loading;
    MenuServices services;
    // Keeps the map the player already has rather than drawing one: a match asked for by map on
    // the command line.
    bool keepSelectedMap = false;

    // The row of _modes a mode reads: campaign 0, zombie 1, team deathmatch 2, free-for-all 3,
    // shotguns 4, domination 5, knives 6.
    static int ModeNumber(GameModeType mode);
    // "Kill 5 Zombies Within Given Time" for a kill target of 5.
    static std::string ZombieObjective(int target);

    void Awake() override;
    void Start() override;

private:
    engine::Routine Reveal();
    engine::Routine LoadMatch();
};

}  // namespace skirmish
