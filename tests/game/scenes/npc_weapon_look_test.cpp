/*
 * Instantiates every weapon in the shipped lists and measures how far forward its drawn parts
 * reach. A gun's reach is compared with the position of its muzzle, a blade's with a plausible
 * range of lengths, and the blades are then compared with each other. All measuring is done in the
 * weapon's own space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ai/soldier_model.h"
#include "data/asset_registry.h"
#include "data/npc_weapon_data.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/mesh_renderer.h"
#include "scenes/soldier_template.h"

namespace skirmish {
namespace {

// How far forward (weapon space, +Z) the drawn parts under `look` reach.
float FrontOf(const engine::GameObject& weapon, const engine::Transform& look) {
    // Starts below any real reach, so the first corner replaces it. A look with no drawn parts
    // returns this value and fails the callers' lower bounds.
    float front = -1e9f;
    for (const engine::MeshRenderer* part :
         look.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        const glm::mat4 m = part->ModelMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of the index pick the signs of x, y and z on a unit cube: corner
            // 5, binary 101, is (0.5, -0.5, 0.5).
            const glm::vec4 c((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                              (corner & 4) ? 0.5f : -0.5f, 1.0f);
            // The model matrix leads to world space, so the point is brought back into the
            // weapon's space before its z is compared.
            front = std::max(front, weapon.transform().InverseTransformPoint(glm::vec3(m * c)).z);
        }
    }
    return front;
}

TEST(NpcWeaponLook, EveryShippedGunIsDrawnWithItsBarrelAtTheMuzzleAndBladesBySize) {
    engine::Engine engine;
    engine.CreateLiveScene("armoury");
    const auto lists = data::AssetRegistry::Current().Get<NpcWeaponLists>();
    // Two of each at least: an empty list would let its loop pass unchecked, and the last
    // comparison needs two blades.
    ASSERT_GE(lists->ranged.size(), 2u);
    ASSERT_GE(lists->melee.size(), 2u);
    for (const NpcWeaponDataAsset& gun : lists->ranged) {
        engine::GameObject* weapon =
            engine.Instantiate(NpcWeaponTemplate(gun, nullptr), glm::vec3(0.0f),
                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        const engine::Transform* look = weapon->transform().Find(SoldierModel::kWeaponLook);
        const engine::Transform* muzzle = weapon->transform().Find("Muzzle");
        ASSERT_TRUE(look && muzzle) << gun->_WeaponName;
        ASSERT_NE(look->Find(SoldierModel::kForeGrip), nullptr) << gun->_WeaponName;
        // Shots and flashes leave the muzzle: the drawn barrel ends there (a pistol's slide
        // stops just short, held at arm's length).
        const float front = FrontOf(*weapon, *look);
        // With the muzzle at z = 0.50, the front may lie from 0.40 to 0.52.
        EXPECT_LE(front, muzzle->localPosition().z + 0.02f) << gun->_WeaponName;
        EXPECT_GE(front, muzzle->localPosition().z - 0.1f) << gun->_WeaponName;
    }
    // Opposite extremes, so the first blade sets both.
    float shortest = 1e9f, longest = -1e9f;
    for (const NpcWeaponDataAsset& blade : lists->melee) {
        engine::GameObject* weapon =
            engine.Instantiate(NpcWeaponTemplate(blade, nullptr), glm::vec3(0.0f),
                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        const engine::Transform* look = weapon->transform().Find(SoldierModel::kWeaponLook);
        ASSERT_NE(look, nullptr) << blade->_WeaponName;
        // FrontOf measures from the weapon's origin, so the look's own offset is taken off: a
        // front at 0.45 with the look at 0.05 is a reach of 0.40.
        const float reach = FrontOf(*weapon, *look) - look->localPosition().z;
        EXPECT_GT(reach, 0.2f) << blade->_WeaponName;
        EXPECT_LT(reach, 0.7f) << blade->_WeaponName;
        shortest = std::min(shortest, reach);
        longest = std::max(longest, reach);
    }
    EXPECT_GT(longest, shortest + 0.1f) << "a knife and a machete look alike";
}

}  // namespace
}  // namespace skirmish
