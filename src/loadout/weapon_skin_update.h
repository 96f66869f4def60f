#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish {

// On each weapon of the player's first-person weapon set: the drawn parts that take a skin.
class WeaponSkinUpdate : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> _Mymeshes;

    // Renderer i of `_Mymeshes` takes the material (colour, and whether it shines unlit) of
    // renderer i of `meshes`. A skin listing fewer renderers leaves the rest as they are, with a
    // warning, rather than painting parts with another part's colour.
    void OnUpdate(const std::vector<engine::Ref<engine::MeshRenderer>>& meshes);
};

}  // namespace skirmish
