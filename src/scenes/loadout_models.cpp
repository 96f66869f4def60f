/*
 * Turns the looks stored in the item catalogue into object templates that the selection screens
 * can stand on a stage. A template holds a build step that runs on an empty root object and adds
 * the components and child parts of a soldier or a painted weapon. CatalogueWithModels ties it
 * together: it copies the shipped catalogue and puts one template on each character and each
 * weapon skin. The build steps capture their inputs by value, so they stay valid after the kit
 * list they were made from is gone.
 */
#include "scenes/loadout_models.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ai/soldier_model.h"
#include "data/data_error.h"
#include "data/kit_weapons.h"
#include "data/npc_weapon_data.h"
#include "loadout/skin_paint.h"
#include "loadout/stored_kit.h"
#include "loadout/weapon_skin_mats.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/kit/kit_view_model.h"
#include "player/gun_placement_manager.h"
#include "scenes/soldier_template.h"

namespace skirmish {

namespace {

// Where a standing soldier holds its rifle, as a bot does.
constexpr glm::vec3 kWeaponHolder{0.2f, 1.35f, 0.25f};
// A first-person model is life size and seen from a hand's length: on a stand every weapon is
// shown this long, a pistol as large as a rifle, so the skin can be seen.
constexpr float kDisplayLength = 1.8f;

NpcWeaponDataAsset DisplayRifle() {
    NpcWeaponData rifle;
    rifle._WeaponName = "Rifle";
    rifle._anim = "Rifle";
    rifle.range = 22.0f;
    rifle.fireDelay = 0.12f;
    rifle.clipSize = 30;
    return std::make_shared<const NpcWeaponData>(rifle);
}

engine::GameObject* Child(const char* name, engine::GameObject& parent) {
    return parent.engine().CreateObject(name, &parent.transform());
}

}  // namespace

engine::ObjectTemplate CharacterTemplate(const CharacterLook& look) {
    return {"Character", [look](engine::GameObject& root) {
                root.AddComponent<engine::Animator>(SoldierAnimatorController("Rifle"));
                root.AddComponent<SoldierModel>()->character = look;
                engine::GameObject* holder = Child("WeaponHolder", root);
                holder->transform().SetLocalPosition(kWeaponHolder);
                NpcWeaponTemplate(DisplayRifle(), nullptr).build(*Child("Rifle", *holder));
                auto* gun = root.AddComponent<GunPlacementManager>();
                // Hand and back share one holder, so the rifle stays in the same place whichever
                // of the two it is attached to.
                gun->_rightHand = holder;
                gun->_back = holder;
                gun->hasWeapon = true;
                gun->gunInHand = true;
            }};
}

engine::ObjectTemplate WeaponSkinTemplate(const engine::KitWeaponDefinition& weapon,
                                          const SkinLook& look) {
    const engine::KitViewModel::Kind kind = engine::KitViewModel::KindOf(weapon);
    return {"WeaponSkin", [kind, look](engine::GameObject& root) {
                auto* mats = root.AddComponent<WeaponSkinMats>();
                engine::GameObject* model = Child("Model", root);
                const auto parts = engine::KitViewModel::PartsOf(kind);
                // Scaled to the display length and centred on the stand (the model's origin is
                // its grip).
                glm::vec3 low(1e9f), high(-1e9f);
                // Grows a box around the parts, hands left out so that they change neither the
                // length nor the centre. The bounds start inverted so the first part sets both:
                // centre z 0.1 and size 0.4 give -0.1 to 0.3.
                for (const auto& part : parts) {
                    if (part.role != engine::KitViewModel::Role::Hand) {
                        low = glm::min(low, part.at - part.size * 0.5f);
                        high = glm::max(high, part.at + part.size * 0.5f);
                    }
                }
                // Length is measured along z: a model 0.6 long gets scale 3. The floor of 0.05
                // prevents a division by zero, and also covers a model with nothing but hands,
                // whose inverted bounds give a negative length.
                const float scale = kDisplayLength / std::max(0.05f, high.z - low.z);
                model->transform().SetLocalScale(glm::vec3(scale));
                // The offset lies in the root's space, outside the model's own scale, so the
                // centre is multiplied by it: a centre at z 0.1 under scale 3 moves the model by
                // -0.3.
                model->transform().SetLocalPosition(-(low + high) * 0.5f * scale);
                const std::vector<PaintedPart> paint = PaintParts(parts, look);
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    engine::GameObject* o = Child("Part", *model);
                    auto* r = o->AddComponent<engine::MeshRenderer>(parts[i].shape, parts[i].size,
                                                                    paint[i].color);
                    r->center = parts[i].at;
                    r->unlit = paint[i].unlit;
                    // Listed (the pairs must line up) but not shown: no hands on a stand.
                    o->SetActive(parts[i].role != engine::KitViewModel::Role::Hand);
                    mats->_meshes.emplace_back(r);
                }
            }};
}

ItemCatalogueAsset CatalogueWithModels() {
    const ItemCatalogueAsset shipped = CatalogueOrNone();
    if (!shipped) {
        return nullptr;
    }
    std::vector<engine::KitWeaponDefinition> kit;
    try {
        kit = LoadKitWeapons(KitWeaponsFile());
    } catch (const data::DataError& e) {
        engine::Log::Warning(std::string("No display models for the catalogue: ") + e.what());
        return nullptr;
    }
    // The shipped catalogue is shared, so the templates go on a copy, and other holders of the
    // shipped one see no change. Callers must expect null from either early return above.
    auto dressed = std::make_shared<ItemCatalogue>(*shipped);
    for (DPlayerSkinData& character : dressed->characters._skins) {
        character._skin._skinprefab = CharacterTemplate(character._skin.look);
    }
    for (WeaponsToUseData* list : {&dressed->primary, &dressed->secondary}) {
        for (WeaponModelData& weapon : list->_weapons) {
            for (WeaponSkin& skin : weapon._skins) {
                // The loader checked that every _weaponId names a gun of this set.
                skin._skinprefab = WeaponSkinTemplate(
                    kit.at(static_cast<std::size_t>(weapon._weaponId)), skin.look);
            }
        }
    }
    return dressed;
}

}  // namespace skirmish
