#pragma once

#include "data/item_catalogue.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/character_anim_type.h"

namespace skirmish {

class WeaponDisplayManager;

// Shows the stored character ("selectedCharacter") in a menu, optionally holding the weapon of
// a display stand in its right hand.
class PlayerCharacterDisplayManager : public engine::Component {
public:
    ItemCatalogueAsset catalogue;
    engine::Ref<engine::GameObject> _placeholder;
    engine::Ref<WeaponDisplayManager> _WD;
    characterAnimType _animType = characterAnimType::Idle;
    engine::Ref<engine::GameObject> _lastchr;

    void OnEnable() override;
    void OnDisable() override;
    void LoadPlayerSkin();
};

// Shows any character by id (the unlock presentation).
class SimpleCharacterDisplayManager : public engine::Component {
public:
    ItemCatalogueAsset catalogue;
    engine::Ref<engine::GameObject> _placeholder;
    engine::Ref<engine::GameObject> _currentcharater;

    void LoadPlayerSkin(int id);
};

}  // namespace skirmish
