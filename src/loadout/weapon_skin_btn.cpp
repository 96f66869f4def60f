/*
 * Draws one skin button from the catalogue item its owner has set, and passes a press back to that
 * owner. The owner must fill `_item`, `_id` and `look` before calling UpdateUI; the highlight is
 * set separately through SwitchOutline.
 */
#include "loadout/weapon_skin_btn.h"

#include "loadout/unlock_item.h"
#include "loadout/weapon_skin_selection_manager.h"
#include "platform/core/log.h"

namespace skirmish {

void WeaponSkinBtn::Awake() {
    _outline = gameObject().GetComponent<engine::Outline>();
}

void WeaponSkinBtn::UpdateUI(bool isPrimary, int weaponId) {
    if (!_item) {
        return;
    }
    if (engine::Image* icon = _avatarImg.get()) {
        icon->sprite = _item->_itemSprite;
        if (_item->_itemSprite.empty() && look) {
            icon->color = look->body;  // a swatch of the skin's main colour
        }
    }
    if (engine::Text* name = _name.get()) {
        name->text = _item->itemName;
    }
    if (engine::GameObject* lock = _lock.get()) {
        // The key is read from the store on each call, so a new unlock removes the lock only when
        // UpdateUI runs again.
        lock->SetActive(!IsUnlocked(SkinUnlockKey(isPrimary, weaponId, _id)));
    }
}

void WeaponSkinBtn::OnSelectWeaponSkin() {
    if (WeaponSkinSelectionManager* owner = _WSM.get()) {
        owner->TrySelectWeaponSkin(_id);
    } else {
        engine::Log::Warning("WeaponSelectionManager is not assigned");
    }
}

void WeaponSkinBtn::SwitchOutline(const engine::Color& color) {
    if (engine::Outline* outline = _outline.get()) {
        outline->effectColor = color;
    }
    if (engine::Image* mark = _mark.get()) {
        mark->color = color;
    }
}

}  // namespace skirmish
