#pragma once

#include "data/item_catalogue.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

// A display stand: shows one weapon skin's model at its placeholder (the weapon screen's stand,
// the unlock presentation, a character's hands).
class WeaponDisplayManager : public engine::Component {
public:
    ItemCatalogueAsset catalogue;  // its primary and secondary lists
    const WeaponsToUseData* _PrimaryWeapons() const;
    const WeaponsToUseData* _SecondaryWeapons() const;
    engine::Ref<engine::GameObject> _placeholder;
    engine::Ref<engine::GameObject> _model;
    bool loadOnStart = false;  // show a random skin of the first primary weapon at once

    void Start() override;
    void LoadWeaponSkin(int weaponNum, int skinNum, bool isPrimary);
    void LoadModel(const engine::ObjectTemplate& model);
};

}  // namespace skirmish
