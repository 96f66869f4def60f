/*
 * Puts character models on a placeholder in menu scenes. One component spawns the stored character
 * when it is enabled and destroys it when disabled; in between it sets the animation trigger and
 * hands the weapon stand to the character's GunPlacementManager. The other replaces its model
 * whenever it is given an id. Both spawn through Place and keep a reference to the model so that
 * it can be removed later.
 */
#include "loadout/character_display_manager.h"

#include <string>

#include "loadout/weapon_display_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "player/gun_placement_manager.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

// The result is used as an Animator trigger, so the model's animations have to answer to these
// exact words. A value outside the enumerators gets "Idle".
const char* AnimName(characterAnimType type) {
    switch (type) {
        case characterAnimType::Idle:
            return "Idle";
        case characterAnimType::Ready:
            return "Ready";
        case characterAnimType::Action:
            return "Action";
        case characterAnimType::Death:
            return "Death";
        case characterAnimType::Victory:
            return "Victory";
        case characterAnimType::Lose:
            return "Lose";
        case characterAnimType::Sitting:
            return "Sitting";
    }
    return "Idle";
}

// A stand shows every weapon 1.8 m long; in a hand it is brought down to a rifle's size.
constexpr float kHandScale = 0.5f;

// Spawns the model as a child of the place. The local position is zeroed afterwards so the model
// stands exactly on the placeholder's origin. Returns null when nothing was spawned, which callers
// have to allow for.
engine::GameObject* Place(engine::Engine& engine, const engine::ObjectTemplate& model,
                          engine::GameObject& place) {
    engine::GameObject* shown = engine.Instantiate(
        model, place.transform().position(), place.transform().rotation(), &place.transform());
    if (shown) {
        shown->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    return shown;
}

}  // namespace

void PlayerCharacterDisplayManager::OnEnable() {
    LoadPlayerSkin();
}

void PlayerCharacterDisplayManager::OnDisable() {
    if (engine::GameObject* shown = _lastchr.get()) {
        engine().Destroy(shown);
    }
}

// Does not remove an earlier model: OnDisable does that, and this only overwrites _lastchr. A call
// outside OnEnable therefore needs the previous model destroyed first.
void PlayerCharacterDisplayManager::LoadPlayerSkin() {
    // The menus show the stored character as it is, owned or not.
    const PlayerSkin* character =
        catalogue ? catalogue->Character(prefs::selectedCharacter.Get()) : nullptr;
    engine::GameObject* place = _placeholder.get();
    if (!character || !place || !character->_skinprefab) {
        engine::Log::Warning("PlayerCharacterDisplayManager on '" + gameObject().name() +
                             "': no model for selectedCharacter " +
                             std::to_string(prefs::selectedCharacter.Get()) +
                             (place ? "" : " (no placeholder)") + "; nothing is shown");
        return;
    }
    engine::GameObject* shown = Place(engine(), character->_skinprefab, *place);
    _lastchr = shown;
    if (!shown) {
        return;
    }
    if (auto* animator = shown->GetComponent<engine::Animator>()) {
        animator->SetTrigger(AnimName(_animType));
    }
    if (auto* gun = shown->GetComponent<GunPlacementManager>()) {
        // Both flags are set even without a stand; in that case the contents of the character's
        // hand are left as they are.
        gun->hasWeapon = true;
        gun->gunInHand = true;
        WeaponDisplayManager* stand = _WD.get();
        if (stand) {
            gun->LoadWeapon(&stand->gameObject());
            // The scale is relative to the parent: under a parent of scale 1, a 1.8 m weapon comes
            // out 0.9 m long.
            stand->transform().SetLocalScale(glm::vec3(kHandScale));
            // The stand's weapon takes the place of the rifle the character carries.
            if (engine::GameObject* rifle = gun->_rightHand.get()) {
                for (engine::Transform* child : rifle->transform().children()) {
                    // The stand can itself be among the hand's children by now, so it is skipped;
                    // otherwise the weapon just placed would be hidden too.
                    if (&child->gameObject() != &stand->gameObject()) {
                        child->gameObject().SetActive(false);
                    }
                }
            }
        }
    }
}

// The old model goes first, whatever the new id is, so an id without a model leaves the
// placeholder empty and the reference null.
void SimpleCharacterDisplayManager::LoadPlayerSkin(int id) {
    if (engine::GameObject* old = _currentcharater.get()) {
        engine().Destroy(old);
    }
    const PlayerSkin* character = catalogue ? catalogue->Character(id) : nullptr;
    engine::GameObject* place = _placeholder.get();
    _currentcharater = character && place && character->_skinprefab
                           ? Place(engine(), character->_skinprefab, *place)
                           : nullptr;
}

}  // namespace skirmish
