#pragma once

#include <vector>

#include "data/item_catalogue.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class WeaponBtn;
class WeaponSkinSelectionManager;

// The weapon screen's row of weapon buttons for one list (primary or secondary): picking one
// shows that weapon's skins from the first, and turns the display stand back to face the
// player.
class WeaponButtonsUI : public engine::Component {
public:
    ItemCatalogueAsset catalogue;
    const WeaponsToUseData* _WeaponSkins() const;
    bool isPrimary = true;
    engine::ObjectTemplate _buttonPrefab;
    engine::Ref<engine::GameObject> _content;
    std::vector<engine::Ref<WeaponBtn>> _weaponBtns;
    engine::Ref<WeaponSkinSelectionManager> _WSM;
    engine::Color _highlightColor{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Color _normalColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool initialized = false;
    engine::Ref<engine::GameObject> _pivot;  // the stand's turntable
    int lastweaponId = 0;

    void Start() override;
    void OnEnable() override;
    void TrySelectWeapon(int id);
    void LoadRecentSkin();

private:
    void Build();
};

// One weapon button of a WeaponButtonsUI.
class WeaponBtn : public engine::Component {
public:
    engine::Ref<engine::Image> _avatarImg;
    engine::Ref<engine::Text> nameText;  // the weapon's name, for weapons without a picture
    int _id = 0;
    engine::Ref<engine::Outline> _outline;
    engine::Ref<engine::Image> _mark;  // drawn in the outline's colour beside the name
    engine::Ref<WeaponButtonsUI> _WeaponsUI;

    void Awake() override;
    void OnSelectWeapon();
};

}  // namespace skirmish
