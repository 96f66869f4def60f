/*
 * Paints the parts of a weapon in a skin's colours by copying them from another list of renderers,
 * matched by position.
 */
#include "loadout/weapon_skin_update.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace skirmish {

void WeaponSkinUpdate::OnUpdate(const std::vector<engine::Ref<engine::MeshRenderer>>& meshes) {
    if (meshes.size() < _Mymeshes.size()) {
        engine::Log::Warning("WeaponSkinUpdate on '" + gameObject().name() + "': the skin lists " +
                             std::to_string(meshes.size()) + " renderers for " +
                             std::to_string(_Mymeshes.size()) +
                             " parts; the parts past them keep their colours");
    }
    // The shorter list ends the loop: with 4 parts and 3 renderers, parts 0 to 2 are painted. A
    // null on either side skips that pair without shifting the later ones.
    for (std::size_t i = 0; i < _Mymeshes.size() && i < meshes.size(); ++i) {
        engine::MeshRenderer* mine = _Mymeshes[i].get();
        const engine::MeshRenderer* theirs = meshes[i].get();
        if (mine && theirs) {
            mine->color = theirs->color;
            mine->unlit = theirs->unlit;
        }
    }
}

}  // namespace skirmish
