#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

// On every character model: where a weapon model goes, in the right hand when the character
// holds it, else slung on the back.
class GunPlacementManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> _rightHand;
    engine::Ref<engine::GameObject> _back;
    bool gunInHand = false;
    bool hasWeapon = false;

    // Attaches a weapon display's model to the character. Nothing happens without a model, or
    // when the chosen attachment point is missing.
    void LoadWeapon(engine::GameObject* wd);
};

}  // namespace skirmish
