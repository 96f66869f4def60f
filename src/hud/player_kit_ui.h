#pragma once

#include <string>

#include "data/item_catalogue.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class Image;
class KitWeapon;
class PlayerWeaponSet;
class Text;
}  // namespace engine

class WeaponSelectBtn;

// The in-match kit panel: gives the player the chosen primary and secondary weapons of the
// weapon set, dresses them in the chosen skins, and shows the health bar and both weapons'
// ammunition, the one in hand highlighted. Its two buttons switch weapons (as do the kit's own
// keys 1 / 2 and the wheel); the highlight follows whichever weapon is in hand.
class PlayerKitUI : public engine::Component {
public:
    static constexpr engine::InstancePolicy instancePolicy = engine::InstancePolicy::FirstLiveWins;
    static engine::Ref<PlayerKitUI>& instance();

    engine::Ref<engine::Image> healthBar;
    engine::Ref<engine::Text> hpText;
    std::string weaponHighlightColor;  // background sprite of the button of the weapon in hand
    std::string weaponNormalColor;
    engine::Color weaponHighlightTint{0.95f, 0.75f, 0.2f, 0.9f};
    engine::Color weaponNormalTint{0.05f, 0.06f, 0.08f, 0.82f};
    engine::Ref<WeaponSelectBtn> primaryWeaponBtn;
    engine::Ref<WeaponSelectBtn> secondaryWeaponBtn;
    engine::Ref<engine::PlayerWeaponSet> wp;
    engine::Ref<engine::KitWeapon> initialPrimaryWeapon;
    engine::Ref<engine::KitWeapon> secondaryWeapon;
    engine::Ref<engine::KitWeapon> currentPrimaryWeapon;
    int currentPrimaryWeaponNum = 6;
    int secondaryWeaponNum = 1;
    engine::Ref<engine::FirstPersonPlayer> _fp;
    // The match's weapon lists and their skins' display models (none: the kit's own looks).
    ItemCatalogueAsset catalogue;
    // A weapon-restricted mode (knives only, shotguns only) has fitted the player's weapons to
    // its rule: the panel shows them and hands out nothing.
    bool keepModeLoadout = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // After the start signal only (a panel woken outside a running match does nothing): reads
    // the equipped weapons and skins, then puts the primary in hand.
    void init();
    void SelectPrimaryWeapon();
    void SelectSecondaryWeapon();
    void SwitchWeapon(bool primary);
    void UpdateHealthUI(float hp, float maxHp);
    void UpdateWeaponUi();

    // The skin the weapon at `weaponNum` of the set wears now (none: the kit's own look).
    const WeaponSkin* DressedSkin(int weaponNum) const;

    static constexpr float kInitDelay = 0.1f;

private:
    engine::Routine InitAfterDelay();
    void Select(bool primary);
    void Dress(bool primary, int weaponNum);
    void HighlightWeaponInHand();

    engine::Subscription healthSub_;
    engine::Subscription selectedSub_;
    const WeaponModelData* primaryListed_ = nullptr;
    const WeaponModelData* secondaryListed_ = nullptr;
    const WeaponSkin* primarySkin_ = nullptr;
    const WeaponSkin* secondarySkin_ = nullptr;
};

}  // namespace skirmish
