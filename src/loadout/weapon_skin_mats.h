#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish {

// On a skin's display model: the renderers whose colours make up the skin, in the order the
// in-match weapon model's WeaponSkinUpdate lists its own, so they pair up one by one.
class WeaponSkinMats : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> _meshes;
};

}  // namespace skirmish
