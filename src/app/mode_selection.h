#pragma once

#include "app/loading.h"
#include "app/menu_services.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

// The mode panel of the main menu: campaign and zombie go on to the level selection, the five
// imitation-multiplayer modes (listed on a sub-panel) on towards the match.
class ModeSelection : public engine::Component {
public:
    engine::Ref<Loading> _loading;
    engine::Ref<engine::GameObject> _mpModesPanel;
    MenuServices services;

    void OpenMultiplayerModePanel();
    void CloseMultiplayerModePanel();
    // 1 team deathmatch, 2 free-for-all, 3 shotguns only, 4 domination, 5 knives only; any
    // other id keeps the mode chosen before and still goes on.
    void SelectMultiplayerMode(int id);
    void OpenCareerMode();
    void OpenZombieMode();

private:
    void Load(int sceneNum);
};

}  // namespace skirmish
