#include "hud/use_med_kit_btn.h"

#include <string>

#include "match/game_manager.h"
#include "match/objective_type.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/prefs/preference_store.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"
#include "progress/pref_keys.h"

namespace skirmish {

void UseMedKitBtn::OnEnable() {
    Redraw();
    // A heal cut short by hiding the button (its routine stops with the object) must not leave
    // the button locked.
    healing = false;
    if (fillBar) {
        fillBar->SetFillAmount(1.0f);
    }
}

void UseMedKitBtn::Start() {
    Redraw();
}

void UseMedKitBtn::Redraw() {
    if (healthitsText) {
        healthitsText->text = std::to_string(prefs::healthKits.Get());
    }
}

engine::FirstPersonPlayer* UseMedKitBtn::ThePlayer() const {
    GameManager* hub = GameManager::instance().get();
    return hub != nullptr ? hub->_fp.get() : nullptr;
}

void UseMedKitBtn::UseHealthKit() {
    if (healing) {
        return;
    }
    engine::FirstPersonPlayer* player = ThePlayer();
    if (player == nullptr) {
        engine::Log::Warning("UseMedKitBtn on '" + gameObject().name() +
                             "': no player (GameManager._fp) to heal; the medikit is kept");
        return;
    }
    // A dead player cannot be healed: the kit would be spent for nothing.
    if (player->isDead() || player->hitPoints() >= player->maximumHitPoints() ||
        prefs::healthKits.Get() <= 0) {
        return;
    }
    prefs::healthKits.Add(-1);
    // Saved off the frame: the heal starts in this frame and must not wait on the disk.
    engine::PreferenceStore::Current().FlushInBackground();
    Redraw();
    StartRoutine(Heal(player));
}

engine::Routine UseMedKitBtn::Heal(engine::Ref<engine::FirstPersonPlayer> player) {
    healing = true;
    co_await engine::WaitForSeconds(kDelayBeforeFill);
    for (float x = 0.0f; x <= _healtime; x += engine::Time::deltaTime()) {
        if (fillBar && _healtime > 0.0f) {
            fillBar->SetFillAmount(x / _healtime);
        }
        co_await engine::WaitForEndOfFrame();
    }
    if (player) {
        player->Heal(kHealAmount);
    }
    prefs::Stat(StatsPrefs::MedikitUsed).Add(1);
    if (GameManager* hub = GameManager::instance().get()) {
        hub->OnObjectiveHappend(ObjectiveType::medikitsUsed);
    }
    healing = false;
}

}  // namespace skirmish
