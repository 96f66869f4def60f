#pragma once

#include <glm/glm.hpp>

namespace skirmish {

namespace engine {
class GameObject;
}

struct NpcWeaponData;

// Draws a bot weapon from simple shapes on a "Look" child of `weapon` (the child the bot's
// model places in its hands): a rifle, a scoped sniper rifle, a compact SMG, a pump shotgun, a
// pistol or a blade, told apart by how the weapon handles. The look's origin is the grip; in its
// raised place the barrel ends at the weapon's muzzle, so shots and flashes leave the drawn gun.
void BuildNpcWeaponLook(engine::GameObject& weapon, const NpcWeaponData& data,
                        const glm::vec3& muzzle);

}  // namespace skirmish
