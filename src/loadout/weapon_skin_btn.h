#pragma once

#include "data/item_catalogue.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class WeaponSkinSelectionManager;

// One skin button of the weapon screen: the skin's swatch or icon, its name and a lock while
// it is not owned.
class WeaponSkinBtn : public engine::Component {
public:
    engine::Ref<engine::Image> _avatarImg;
    engine::Ref<engine::Text> _name;
    int _id = 0;
    engine::Ref<engine::GameObject> _lock;
    const ItemInfo* _item = nullptr;
    engine::Ref<engine::Outline> _outline;
    engine::Ref<engine::Image> _mark;  // drawn in the outline's colour beside the label
    engine::Ref<WeaponSkinSelectionManager> _WSM;
    const SkinLook* look = nullptr;  // painted as the swatch when the skin has no icon

    void Awake() override;
    void UpdateUI(bool isPrimary, int weaponId);
    void OnSelectWeaponSkin();
    void SwitchOutline(const engine::Color& color);
};

}  // namespace skirmish
