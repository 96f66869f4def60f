#include "platform/scene_draw/surface_material.h"

namespace skirmish::engine {

std::optional<SurfaceMaterial> SurfaceMaterialFromName(std::string_view name) {
    for (int i = 0; i < kSurfaceMaterialCount; ++i) {
        if (kSurfaceMaterialNames[static_cast<std::size_t>(i)] == name) {
            return static_cast<SurfaceMaterial>(i);
        }
    }
    return std::nullopt;
}

std::string_view SurfaceMaterialName(SurfaceMaterial material) {
    return kSurfaceMaterialNames[static_cast<std::size_t>(material)];
}

float SurfaceTileMetres(SurfaceMaterial material) {
    switch (material) {
        case SurfaceMaterial::Plain:
            return 1.0f;
        case SurfaceMaterial::Concrete:
            return 3.0f;  // one cast panel
        case SurfaceMaterial::Brick:
            return 1.0f;  // four bricks across, twelve courses up
        case SurfaceMaterial::Wood:
            return 1.2f;  // the face of a crate: five planks
        case SurfaceMaterial::Metal:
            return 2.4f;  // a container's corrugated sheet
        case SurfaceMaterial::Ground:
            return 6.0f;  // large enough that the repeat does not show from eye height
        case SurfaceMaterial::Stone:
            return 2.0f;
    }
    return 1.0f;
}

}  // namespace skirmish::engine
