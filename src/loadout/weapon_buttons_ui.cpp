/*
 * Fills a container with buttons made from a template, one pass for each weapon of a catalogue
 * list, and hands the picked weapon on to the skin screen. Start builds the row and selects the
 * remembered weapon; after that a press reaches OnSelectWeapon, which calls the list's
 * TrySelectWeapon with the button's id. Every selection goes through that method: it remembers the
 * id, recolours the buttons and has the skin screen rebuild itself.
 */
#include "loadout/weapon_buttons_ui.h"

#include "loadout/weapon_skin_selection_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace skirmish {

const WeaponsToUseData* WeaponButtonsUI::_WeaponSkins() const {
    return catalogue ? &catalogue->List(isPrimary) : nullptr;
}

void WeaponButtonsUI::Start() {
    Build();
    TrySelectWeapon(lastweaponId);
}

void WeaponButtonsUI::OnEnable() {
    // Shown again (the other list was open): this list's weapon comes back on the stand.
    if (initialized) {
        // Skipped until the row has been built, because Start makes the first selection itself.
        TrySelectWeapon(lastweaponId);
    }
}

void WeaponButtonsUI::Build() {
    const WeaponsToUseData* list = _WeaponSkins();
    engine::GameObject* content = _content.get();
    // Leaving here keeps `initialized` false, so a later OnEnable selects nothing.
    if (!list || !content || !_buttonPrefab) {
        engine::Log::Warning("WeaponButtonsUI: no weapon list, container or button template");
        return;
    }
    for (std::size_t i = 0; i < list->_weapons.size(); ++i) {
        engine::GameObject* b = engine().Instantiate(_buttonPrefab, &content->transform());
        auto* button = b ? b->GetComponent<WeaponBtn>() : nullptr;
        if (!button) {
            continue;
        }
        b->transform().SetLocalScale(glm::vec3(1.0f));
        // The id is the weapon's position in the catalogue list, which the skin screen uses to
        // look the weapon up.
        button->_id = static_cast<int>(i);
        const WeaponModelData& weapon = list->_weapons[i];
        if (engine::Image* picture = button->_avatarImg.get()) {
            picture->sprite = weapon._weaponSprite;
            picture->gameObject().SetActive(!weapon._weaponSprite.empty());
        }
        if (engine::Text* name = button->nameText.get()) {
            name->text = weapon._weaponName;
        }
        button->_WeaponsUI = this;
        _weaponBtns.emplace_back(button);
    }
    initialized = true;
}

void WeaponButtonsUI::TrySelectWeapon(int id) {
    lastweaponId = id;
    for (std::size_t i = 0; i < _weaponBtns.size(); ++i) {
        if (WeaponBtn* b = _weaponBtns[i].get(); b && b->_outline) {
            const engine::Color& c = static_cast<int>(i) == id ? _highlightColor : _normalColor;
            b->_outline->effectColor = c;
            if (engine::Image* mark = b->_mark.get()) {
                mark->color = c;
            }
        }
    }
    if (engine::GameObject* pivot = _pivot.get()) {
        // glm takes w first, so this is the identity rotation: any turn given to the stand is
        // undone.
        pivot->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (WeaponSkinSelectionManager* screen = _WSM.get()) {
        screen->initSkinUi(id, 0, isPrimary);
    }
}

// Reopens the remembered weapon at its first skin, since TrySelectWeapon passes skin 0.
void WeaponButtonsUI::LoadRecentSkin() {
    TrySelectWeapon(lastweaponId);
}

void WeaponBtn::Awake() {
    _outline = gameObject().GetComponent<engine::Outline>();
}

void WeaponBtn::OnSelectWeapon() {
    if (WeaponButtonsUI* list = _WeaponsUI.get()) {
        list->TrySelectWeapon(_id);
    } else {
        engine::Log::Warning("WeaponButtonsUI is not assigned");
    }
}

}  // namespace skirmish
