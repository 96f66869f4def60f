/*
 * Gives the first-person player its match rules and its stored view settings. Awake installs two
 * callbacks that ask the game manager afresh at each call, so the start and end of a match count
 * without any further update here. Start copies the stored settings once.
 */
#include "player/player_match_controls.h"

#include "app/stored_settings.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/physics/collider.h"

namespace skirmish {

void PlayerMatchControls::Awake() {
    if (!player) {
        player = gameObject().GetComponent<engine::FirstPersonPlayer>();
    }
    if (!look) {
        look = gameObject().GetComponent<engine::KitMouseLook>();
    }
    if (engine::FirstPersonPlayer* fp = player.get()) {
        fp->canPlay = [] { return GameManager::gameStart(); };
        fp->autoFireTarget = [](const engine::RaycastHit& hit) {
            const GameManager* hub = GameManager::instance().get();
            // With no hub, automatic fire off or nothing hit, the answer is no; the null collider
            // must be ruled out before its object is read below.
            if (!hub || !hub->autoShoot || !hit.collider) {
                return false;
            }
            const engine::GameObject& target = hit.collider->gameObject();
            return target.CompareTag("Flesh") || target.CompareTag("DropBox");
        };
    }
}

void PlayerMatchControls::Start() {
    const StoredSettings stored = StoredSettings::Read();
    if (engine::KitMouseLook* view = look.get()) {
        view->sensitivity = stored.senstivity;
    }
    if (auto* weapons = gameObject().GetComponentInChildren<engine::PlayerWeaponSet>(true)) {
        weapons->baseFieldOfView = stored.fieldOfView;
    }
}

}  // namespace skirmish
