/*
 * Fills in one weapon button: UpdateUI handles the ammunition count, Highlight the background,
 * picture and name. Neither relies on the other, and each skips widgets that are not there.
 */
#include "hud/weapon_select_btn.h"

#include "platform/core/game_object.h"
#include "platform/kit/kit_weapon.h"
#include "platform/ui/widgets.h"

namespace skirmish {

void WeaponSelectBtn::UpdateUI(const engine::KitWeapon* weapon) {
    engine::Text* ammo = ammoText.get();
    if (!ammo) {
        return;
    }
    // A null weapon hides the count as well, and is never asked whether it is droppable.
    const bool counted = weapon && weapon->droppable();
    ammo->gameObject().SetActive(counted);
    if (counted) {
        ammo->text = std::to_string(weapon->bulletsLeft) + "/" + std::to_string(weapon->ammo);
    }
}

void WeaponSelectBtn::Highlight(const std::string& sprite, const engine::Color& tint,
                                const WeaponModelData* weapon, const std::string& kitName) {
    if (engine::Image* background = gameObject().GetComponent<engine::Image>()) {
        background->sprite = sprite;
        background->color = tint;
    }
    // With no list entry or no sprite name the picture object is switched off, so an earlier
    // weapon's picture does not linger.
    const bool pictured = weapon && !weapon->_weaponSprite.empty();
    if (engine::Image* picture = weaponImg.get()) {
        picture->gameObject().SetActive(pictured);
        if (pictured) {
            picture->sprite = weapon->_weaponSprite;
        }
    }
    if (engine::Text* name = nameText.get()) {
        name->text = weapon ? weapon->_weaponName : kitName;
    }
}

}  // namespace skirmish
