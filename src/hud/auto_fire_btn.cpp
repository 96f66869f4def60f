/*
 * Switches the GameManager's automatic-fire flag and shows the image that matches it. The flag is
 * kept in the manager, not here, so each call looks the manager up again.
 */
#include "hud/auto_fire_btn.h"

#include "match/game_manager.h"
#include "platform/core/log.h"

namespace skirmish {

void AutoFireBtn::Start() {
    GameManager* hub = GameManager::instance().get();
    if (hub == nullptr) {
        engine::Log::Warning("AutoFireBtn on '" + gameObject().name() +
                             "': no GameManager in the scene; the toggle has nothing to switch");
        // Without a manager no flag backs this, but it still leaves just one of the two images
        // showing.
        Redraw(true);
        return;
    }
    hub->autoShoot = true;
    Redraw(hub->autoShoot);
}

void AutoFireBtn::ToggleAutoFire() {
    GameManager* hub = GameManager::instance().get();
    if (hub == nullptr) {
        return;
    }
    hub->autoShoot = !hub->autoShoot;
    Redraw(hub->autoShoot);
}

void AutoFireBtn::Redraw(bool on) {
    if (OnImage) {
        OnImage->SetActive(on);
    }
    if (OffImage) {
        OffImage->SetActive(!on);
    }
}

}  // namespace skirmish
