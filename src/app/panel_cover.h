#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

// Hides one panel while another covers it (the menu's home under the mode panel, the mode cards
// under the multiplayer list), so that the keys' and the controller's focus moves only among the
// buttons a player can see. Lives on an object that stays active.
class PanelCover : public engine::Component {
public:
    engine::Ref<engine::GameObject> cover;
    engine::Ref<engine::GameObject> covered;

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace skirmish
