/*
 * Paints one character button from item data and passes its clicks on. The manager fills in _id,
 * _item, look and _CSM, then calls UpdateUI, which has to be called again whenever ownership
 * changes because nothing here watches for it. A click goes to the manager's TrySelect, which
 * answers by calling SwitchOutline on its buttons.
 */
#include "loadout/character_btn.h"

#include "loadout/character_selection_manager.h"
#include "loadout/unlock_item.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "progress/pref_keys.h"

namespace skirmish {

void CharacterBtn::Awake() {
    _outline = gameObject().GetComponent<engine::Outline>();
}

void CharacterBtn::Start() {
    // Each button a colour of its own; which colour changes no match. Dimmed, so the white
    // name stays readable on any of them.
    if (engine::Image* bg = _bgImg.get()) {
        const float r = engine::CosmeticRandom::Range(0.0f, 1.0f);
        const float g = engine::CosmeticRandom::Range(0.0f, 1.0f);
        const float b = engine::CosmeticRandom::Range(0.0f, 1.0f);
        // Each channel is capped at 0.45: a draw of 1.0 ends at 0.45 and a draw of 0.2 at 0.09.
        bg->color = {r * 0.45f, g * 0.45f, b * 0.45f, 1.0f};
    }
}

void CharacterBtn::UpdateUI() {
    if (!_item) {
        return;
    }
    if (engine::Image* icon = _avatarImg.get()) {
        icon->sprite = _item->_itemSprite;
        // With no sprite the bare image serves as the swatch; an image that has a sprite keeps its
        // own tint.
        if (_item->_itemSprite.empty() && look) {
            icon->color = look->uniform;
        }
    }
    if (engine::Text* name = _name.get()) {
        name->text = _item->itemName;
    }
    if (engine::GameObject* lock = _lock.get()) {
        lock->SetActive(!IsUnlocked(prefs::uCharacters(_id)));
    }
}

void CharacterBtn::OnSelectCharacter() {
    if (CharacterSelectionManager* owner = _CSM.get()) {
        owner->TrySelect(_id);
    } else {
        engine::Log::Warning("CharacterSelecionManger is not assigned");
    }
}

void CharacterBtn::SwitchOutline(const engine::Color& color) {
    if (engine::Outline* outline = _outline.get()) {
        outline->effectColor = color;
    }
    if (engine::Image* mark = _mark.get()) {
        mark->color = color;
    }
}

}  // namespace skirmish
