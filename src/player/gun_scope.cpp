#include "player/gun_scope.h"

#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_view_model.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"

namespace skirmish {

void gunScope::Update() {
    const engine::FirstPersonPlayer* player = _fpsplayercomponent.get();
    bool shown = player != nullptr && player->isZoomed();
    if (shown && _weapons) {
        const engine::KitWeapon* weapon = _weapons->currentWeapon();
        shown = weapon != nullptr && engine::KitViewModel::IsScoped(weapon->definition);
    }
    Show(shown);
}

void gunScope::OnDisable() {
    // A lens left up would blind the next life (or the end screen) until the next zoom.
    Show(false);
}

void gunScope::Show(bool shown) {
    engine::GameObject* lens = _lens.get();
    if (lens && lens->activeSelf() != shown) {
        lens->SetActive(shown);
    }
}

}  // namespace skirmish
