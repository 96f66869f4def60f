#pragma once

#include <vector>

#include "app/loading.h"
#include "app/menu_services.h"
#include "platform/anim/ui_tween.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

// The main menu, the hub between matches: it opens the mode panel and the scenes and panels
// reached from it, hands a new player the first-run kit on the first visit, and plays the menu's
// entry animations.
class MainMenuManager : public engine::Component {
public:
    engine::Ref<Loading> _loading;
    engine::Ref<engine::GameObject> _modesPanel;
    engine::Ref<engine::GameObject> _shopPanel;  // may be absent until the shop comes
    std::vector<engine::Ref<engine::UiTween>> _tweens;
    MenuServices services;

    void Start() override;

    void OpenModeSelection();
    void CloseModeSelection();
    void OpenLoadOut();
    void OpenCharacterSelection();
    void OpenShop();
    void CloseShop();

private:
    void Load(int sceneNum);
};

}  // namespace skirmish
