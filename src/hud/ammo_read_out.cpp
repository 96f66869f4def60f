/*
 * Shows the ammunition of the weapon in hand as a magazine count, a reserve count, a warning line
 * and an icon. AmmoStateOf reduces the weapon's counts and the reload flag to one state;
 * LateUpdate stores that state and derives texts and colours from it. Each widget is optional and
 * skipped when unset, whereas a missing weapon set ends the update before a widget is touched.
 */
#include "hud/ammo_read_out.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {
constexpr engine::Color kNormal{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kWarning{1.0f, 0.75f, 0.2f, 1.0f};
constexpr engine::Color kAlarm{1.0f, 0.25f, 0.2f, 1.0f};
}  // namespace

// The order of the tests sets their precedence: an empty magazine being refilled reads as
// Reloading, not Empty. The first test also covers null, so the lines after it may dereference the
// weapon.
AmmoState AmmoStateOf(const engine::KitWeapon* weapon, bool reloading) {
    if (weapon == nullptr || !weapon->usesMagazine()) {
        return AmmoState::None;
    }
    if (reloading) {
        return AmmoState::Reloading;
    }
    if (weapon->bulletsLeft <= 0) {
        return weapon->ammo > 0 ? AmmoState::Empty : AmmoState::Out;
    }
    // With a magazine of 30, 7 bullets (28) are Low and 8 (32) are Ready. A magazine size below 1
    // is taken as 1.
    const int magazine = std::max(1, weapon->definition.magazine);
    return weapon->bulletsLeft * 4 <= magazine ? AmmoState::Low : AmmoState::Ready;
}

// Runs a full update so the panel has its values before the first regular LateUpdate.
void AmmoReadOut::Start() {
    LateUpdate();
}

void AmmoReadOut::LateUpdate() {
    const engine::PlayerWeaponSet* set = weapons.get();
    if (set == nullptr) {
        // This branch is taken on each update while the reference is unset, so the flag keeps the
        // log to one warning per component.
        if (!warnedNoWeapons_) {
            warnedNoWeapons_ = true;
            engine::Log::Warning("AmmoReadOut on '" + gameObject().name() +
                                 "' has no weapon set: the ammunition read-out stays blank");
        }
        return;
    }
    const engine::KitWeapon* weapon = set->currentWeapon();
    state_ = AmmoStateOf(weapon, set->reloading());
    // True only with a weapon in hand, since AmmoStateOf gives None for null; the dereferences
    // guarded by it below rely on that.
    const bool counted = state_ != AmmoState::None;
    if (engine::Text* t = magazineText.get()) {
        t->text = counted ? std::to_string(weapon->bulletsLeft) : "-";
        t->color = state_ == AmmoState::Low                                 ? kWarning
                   : state_ == AmmoState::Empty || state_ == AmmoState::Out ? kAlarm
                                                                            : kNormal;
    }
    if (engine::Text* t = reserveText.get()) {
        t->text = counted ? "/ " + std::to_string(weapon->ammo) : std::string();
        // Judged apart from the state: a full magazine with no spare bullets still turns the
        // reserve red.
        t->color = counted && weapon->ammo == 0 ? kAlarm : kNormal;
    }
    const std::string key = reloadKey.empty() ? std::string() : "  [" + reloadKey + "]";
    if (engine::Text* t = stateText.get()) {
        // A slow pulse draws the eye to the warning without flashing.
        const float pulse = 0.65f + 0.35f * std::sin(engine::Time::unscaledTime() * 6.0f);
        switch (state_) {
            case AmmoState::Reloading:
                t->text = "RELOADING";
                t->color = engine::Color{kWarning.r, kWarning.g, kWarning.b, pulse};
                break;
            case AmmoState::Low:
                t->text = "LOW AMMO" + key;
                t->color = kWarning;
                break;
            case AmmoState::Empty:
                t->text = "RELOAD" + key;
                t->color = engine::Color{kAlarm.r, kAlarm.g, kAlarm.b, pulse};
                break;
            case AmmoState::Out:
                t->text = "NO AMMO";
                t->color = kAlarm;
                break;
            case AmmoState::None:
                // None stands for empty hands as well as a weapon without a magazine, hence the
                // null test before the definition is read.
                t->text = weapon != nullptr && weapon->definition.melee ? "MELEE" : "";
                t->color = kNormal;
                break;
            case AmmoState::Ready:
                t->text.clear();
                break;
        }
    }
    if (engine::Image* i = icon.get()) {
        i->color = counted ? kNormal : engine::Color{1.0f, 1.0f, 1.0f, 0.35f};
    }
}

}  // namespace skirmish
