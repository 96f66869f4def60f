#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene_draw/surface_material.h"

namespace skirmish::engine {

// The picture of one material, made by code (no art files): `size` x `size` RGBA texels, rows
// top first, `size` a power of two from 8 to 256. Every picture tiles seamlessly, so a wall of
// any length repeats it without a visible seam.
//
// The colour channels carry the material's own light and dark (mortar, plank gaps, rust, grass
// and dirt), around 0.8 on average so that the renderer's scale of 1.25 keeps a surface's mean
// brightness its authored colour. Alpha says how much of the authored colour applies there:
// 1 on bricks, planks and panels (a red container stays red), less on mortar and rust, which
// keep their own colour whatever the wall is painted.
//
// The same material and size always give the same texels. Throws std::invalid_argument for a
// size that is not a power of two in range.
std::vector<std::uint8_t> GenerateSurfaceTexture(SurfaceMaterial material, int size);

}  // namespace skirmish::engine
