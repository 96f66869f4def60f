/*
 * Swaps the model on a display stand, either by catalogue numbers or from a template given
 * directly. LoadWeaponSkin looks the skin up and hands its template to LoadModel, which destroys
 * the model standing there, makes the new one under the placeholder and remembers it in `_model`
 * for the next swap. Start makes a first choice of its own when `loadOnStart` is set.
 */
#include "loadout/weapon_display_manager.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace skirmish {

const WeaponsToUseData* WeaponDisplayManager::_PrimaryWeapons() const {
    return catalogue ? &catalogue->primary : nullptr;
}

const WeaponsToUseData* WeaponDisplayManager::_SecondaryWeapons() const {
    return catalogue ? &catalogue->secondary : nullptr;
}

void WeaponDisplayManager::Start() {
    if (!loadOnStart || !catalogue || catalogue->primary._weapons.empty()) {
        return;
    }
    const int skins = static_cast<int>(catalogue->primary._weapons.front()._skins.size());
    // Which skin a menu shows off changes no match.
    LoadWeaponSkin(0, engine::CosmeticRandom::Range(0, skins), true);
}

void WeaponDisplayManager::LoadWeaponSkin(int weaponNum, int skinNum, bool isPrimary) {
    const WeaponSkin* skin = catalogue ? catalogue->Skin(isPrimary, weaponNum, skinNum) : nullptr;
    // Returning before LoadModel leaves the model already on the stand in place.
    if (!skin) {
        engine::Log::Warning("WeaponDisplayManager: no " +
                             std::string(isPrimary ? "primary" : "secondary") + " weapon " +
                             std::to_string(weaponNum) + " skin " + std::to_string(skinNum) +
                             " to show");
        return;
    }
    LoadModel(skin->_skinprefab);
}

void WeaponDisplayManager::LoadModel(const engine::ObjectTemplate& model) {
    // The old model goes before the new one is checked, so a missing template or placeholder
    // leaves nothing standing instead of the wrong weapon.
    if (engine::GameObject* old = _model.get()) {
        engine().Destroy(old);
    }
    engine::GameObject* place = _placeholder.get();
    if (!place || !model) {
        engine::Log::Warning("WeaponDisplayManager on '" + gameObject().name() +
                             "': " + (place ? "a skin with no model" : "no placeholder") +
                             "; the stand stays empty");
        _model = nullptr;
        return;
    }
    engine::GameObject* shown = engine().Instantiate(
        model, place->transform().position(), place->transform().rotation(), &place->transform());
    if (shown) {
        // Sets the scale relative to the placeholder to 1, whatever the template carried.
        shown->transform().SetLocalScale(glm::vec3(1.0f));
    }
    _model = shown;
}

}  // namespace skirmish
