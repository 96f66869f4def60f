#pragma once

#include <string>

#include "data/item_catalogue.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Image;
class KitWeapon;
class Text;
}  // namespace engine

// One of the kit panel's two weapon buttons: the weapon's picture (its name where the weapon has
// no picture) and its ammunition.
class WeaponSelectBtn : public engine::Component {
public:
    engine::Ref<engine::Image> weaponImg;
    engine::Ref<engine::Text> ammoText;
    engine::Ref<engine::Text> nameText;  // the weapon's name, under the picture

    // A weapon without ammunition (a blade) hides the count; any other shows the magazine and
    // the reserve as "12/72".
    void UpdateUI(const engine::KitWeapon* weapon);
    // The button's own background takes `sprite` in `tint`; the picture and name show `weapon`'s,
    // from the match's weapon list, or `kitName` for a weapon the list does not hold (a mode's
    // blade).
    void Highlight(const std::string& sprite, const engine::Color& tint,
                   const WeaponModelData* weapon, const std::string& kitName = {});
};

}  // namespace skirmish
