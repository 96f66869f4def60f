/*
 * Fits the chosen weapons to the player's weapon set and keeps the panel's health, ammunition and
 * highlight in step with it. Enabling starts a short delay, after which init finds the set,
 * resolves both weapons and, unless the mode keeps its own loadout, puts the primary in hand. The
 * buttons' switches go through Select; the set's weaponSelected event repaints the highlight for
 * switches made elsewhere. The weapon numbers, references, listings and skins that init fills are
 * the state the other methods work from.
 */
#include "hud/player_kit_ui.h"

#include <cmath>

#include "hud/weapon_select_btn.h"
#include "loadout/stored_kit.h"
#include "loadout/weapon_skin_mats.h"
#include "loadout/weapon_skin_update.h"
#include "match/game_manager.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/ui/widgets.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {
using KitPanels = engine::ClassWide<PlayerKitUI>;
}  // namespace

engine::Ref<PlayerKitUI>& PlayerKitUI::instance() {
    return KitPanels::instance();
}

void PlayerKitUI::Awake() {
    KitPanels::Claim(*this);
}

void PlayerKitUI::OnEnable() {
    StartRoutine(InitAfterDelay());
    if (engine::FirstPersonPlayer* player = _fp.get()) {
        healthSub_ = player->healthChanged.Subscribe(
            [this](float hp, float maxHp) { UpdateHealthUI(hp, maxHp); });
    }
    // Shows a full bar and 100 until healthChanged brings the first real values.
    UpdateHealthUI(100.0f, 100.0f);
}

// Both callbacks capture this, so they are dropped while the panel is disabled. Enabling
// subscribes to health again at once, and to weapon selection through the delayed init.
void PlayerKitUI::OnDisable() {
    healthSub_.Reset();
    selectedSub_.Reset();
}

engine::Routine PlayerKitUI::InitAfterDelay() {
    co_await engine::WaitForSeconds(kInitDelay);
    init();
}

void PlayerKitUI::init() {
    if (!GameManager::gameStart()) {
        return;
    }
    engine::FirstPersonPlayer* player = _fp.get();
    wp = player ? player->weaponSet.get() : nullptr;
    engine::PlayerWeaponSet* set = wp.get();
    if (!set) {
        engine::Log::Warning("PlayerKitUI: no player weapon set; the kit panel shows no weapons");
        return;
    }
    // The selected id is ignored, because the highlight asks the set for its current weapon.
    selectedSub_ = set->weaponSelected.Subscribe([this](int) { HighlightWeaponInHand(); });
    if (keepModeLoadout) {
        // The mode's own weapon is the one the player starts with; the second button shows
        // nothing unless the mode left another weapon in the set.
        currentPrimaryWeaponNum = set->startingWeapon;
        secondaryWeaponNum = -1;
        // Picks the lowest id already held that is neither the starting weapon nor a grenade:
        // starting with 6 and holding 1, 3 and 6, it takes 1.
        for (int id = 0; id < set->weaponCount(); ++id) {
            const engine::KitWeapon* w = set->WeaponAt(id);
            if (id != currentPrimaryWeaponNum && w->haveWeapon && !w->definition.isGrenade &&
                secondaryWeaponNum < 0) {
                secondaryWeaponNum = id;
            }
        }
        initialPrimaryWeapon = currentPrimaryWeapon = set->WeaponAt(currentPrimaryWeaponNum);
        // The number is still -1 when no second weapon was found; the button below is shown only
        // if this lookup returns a weapon.
        secondaryWeapon = set->WeaponAt(secondaryWeaponNum);
        // Pointers left by an earlier init would give the mode's weapons the listing of a stored
        // one.
        primaryListed_ = secondaryListed_ = nullptr;
        primarySkin_ = secondarySkin_ = nullptr;
        if (WeaponSelectBtn* second = secondaryWeaponBtn.get()) {
            second->gameObject().SetActive(secondaryWeapon.get() != nullptr);
        }
        UpdateWeaponUi();
        HighlightWeaponInHand();
        // Leaves before any Select, so ammunition, ownership and the weapon in hand stay as the
        // mode set them.
        return;
    }
    // With a catalogue, the stored choice yields a number, a listing and a skin for each slot;
    // without one, only the stored numbers are read. Listings and skins are kept as plain
    // pointers, so what they point to must outlive the panel's use of them.
    if (const ItemCatalogue* c = catalogue.get()) {
        const EquippedWeapon primary = StoredEquippedWeapon(*c, true);
        const EquippedWeapon secondary = StoredEquippedWeapon(*c, false);
        currentPrimaryWeaponNum = primary.weaponId;
        secondaryWeaponNum = secondary.weaponId;
        primaryListed_ = primary.weapon;
        secondaryListed_ = secondary.weapon;
        primarySkin_ = primary.skin;
        secondarySkin_ = secondary.skin;
    } else {
        currentPrimaryWeaponNum = prefs::primaryWeapon.Get();
        secondaryWeaponNum = prefs::secondaryWeapon.Get();
    }
    initialPrimaryWeapon = currentPrimaryWeapon = set->WeaponAt(currentPrimaryWeaponNum);
    secondaryWeapon = set->WeaponAt(secondaryWeaponNum);
    // Both are dressed now: the kit's own keys switch weapons without passing through here.
    Dress(false, secondaryWeaponNum);
    // The primary is dressed inside Select, along with the refill, the switch and the repaint.
    SelectPrimaryWeapon();
}

void PlayerKitUI::SelectPrimaryWeapon() {
    Select(true);
}

void PlayerKitUI::SelectSecondaryWeapon() {
    Select(false);
}

void PlayerKitUI::SwitchWeapon(bool primary) {
    primary ? SelectPrimaryWeapon() : SelectSecondaryWeapon();
}

// Shared path of both buttons: marks the weapon as owned, fills its ammunition to the maximum and
// switches to it. The refill comes with every call, even for the weapon already in hand. Nothing
// happens while the weapon or the set is missing.
void PlayerKitUI::Select(bool primary) {
    engine::KitWeapon* weapon = primary ? currentPrimaryWeapon.get() : secondaryWeapon.get();
    engine::PlayerWeaponSet* set = wp.get();
    if (!weapon || !set) {
        return;
    }
    weapon->haveWeapon = true;
    weapon->ammo = weapon->maxAmmo;
    const int num = primary ? currentPrimaryWeaponNum : secondaryWeaponNum;
    set->SelectWeapon(num);
    if (!keepModeLoadout) {
        Dress(primary, num);
    }
    UpdateWeaponUi();
    HighlightWeaponInHand();
}

// Copies the slot's skin onto the weapon with this number in the set. A missing skin, prefab,
// weapon or WeaponSkinUpdate component leaves the weapon's looks alone.
void PlayerKitUI::Dress(bool primary, int weaponNum) {
    const WeaponSkin* skin = primary ? primarySkin_ : secondarySkin_;
    engine::PlayerWeaponSet* set = wp.get();
    engine::KitWeapon* weapon = set ? set->WeaponAt(weaponNum) : nullptr;
    if (!skin || !skin->_skinprefab || !weapon) {
        return;
    }
    auto* update = weapon->gameObject().GetComponent<WeaponSkinUpdate>();
    if (!update) {
        return;
    }
    // The skin's materials live on its display model: made hidden, copied, thrown away.
    engine::GameObject* holder = engine().CreateObject("SkinSwatch", &transform());
    // Switched off before the model is made under it, so the model does not appear in the scene
    // even for a frame.
    holder->SetActive(false);
    engine::GameObject* model = engine().Instantiate(skin->_skinprefab, &holder->transform());
    const WeaponSkinMats* mats = model ? model->GetComponent<WeaponSkinMats>() : nullptr;
    if (mats && !mats->_meshes.empty()) {
        // The material list belongs to the model, so it is handed over before the holder is
        // destroyed with the model under it.
        update->OnUpdate(mats->_meshes);
    }
    engine().Destroy(holder);
}

// Compares numbers, not weapons: if both slots hold the same number, the primary's skin is
// returned. With the mode's own loadout the result is always null.
const WeaponSkin* PlayerKitUI::DressedSkin(int weaponNum) const {
    if (weaponNum == currentPrimaryWeaponNum && !keepModeLoadout) {
        return primarySkin_;
    }
    if (weaponNum == secondaryWeaponNum && !keepModeLoadout) {
        return secondarySkin_;
    }
    return nullptr;
}

void PlayerKitUI::HighlightWeaponInHand() {
    const engine::PlayerWeaponSet* set = wp.get();
    const int inHand = set ? set->currentWeaponId() : -1;
    // While a switch runs the weapon it goes to is the one to light up.
    const bool primaryInHand = inHand != secondaryWeaponNum;
    const auto kitName = [](const engine::KitWeapon* w) {
        return w ? w->definition.name : std::string();
    };
    if (WeaponSelectBtn* b = primaryWeaponBtn.get()) {
        b->Highlight(primaryInHand ? weaponHighlightColor : weaponNormalColor,
                     primaryInHand ? weaponHighlightTint : weaponNormalTint, primaryListed_,
                     kitName(currentPrimaryWeapon.get()));
    }
    if (WeaponSelectBtn* b = secondaryWeaponBtn.get()) {
        b->Highlight(primaryInHand ? weaponNormalColor : weaponHighlightColor,
                     primaryInHand ? weaponNormalTint : weaponHighlightTint, secondaryListed_,
                     kitName(secondaryWeapon.get()));
    }
}

void PlayerKitUI::UpdateHealthUI(float hp, float maxHp) {
    if (engine::Image* bar = healthBar.get()) {
        // A maximum of zero gives an empty bar rather than a division by zero.
        bar->SetFillAmount(maxHp > 0.0f ? hp / maxHp : 0.0f);
    }
    if (engine::Text* text = hpText.get()) {
        // Cut towards zero, unlike PlayerHealthDisplay, which rounds up: 0.4 hit points read 0
        // here and 1 there.
        text->text = std::to_string(static_cast<int>(std::trunc(hp)));
    }
}

void PlayerKitUI::UpdateWeaponUi() {
    if (WeaponSelectBtn* b = primaryWeaponBtn.get()) {
        b->UpdateUI(currentPrimaryWeapon.get());
    }
    if (WeaponSelectBtn* b = secondaryWeaponBtn.get()) {
        b->UpdateUI(secondaryWeapon.get());
    }
}

void PlayerKitUI::LateUpdate() {
    // Shots and reloads change the counts every frame or so; redrawing two labels is cheaper
    // than following every kind of change.
    UpdateWeaponUi();
}

}  // namespace skirmish
