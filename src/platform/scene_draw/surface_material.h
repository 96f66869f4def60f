#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace skirmish::engine {

// What a surface is made of: the renderer covers it with that material's generated texture,
// tinted by the mesh renderer's colour. Plain is the flat colour alone (soldiers, weapons,
// markers); the others are what a map is built from.
enum class SurfaceMaterial { Plain, Concrete, Brick, Wood, Metal, Ground, Stone };

inline constexpr int kSurfaceMaterialCount = 7;

// The words a map names its materials by ("plain", "concrete", ...), in enumeration order.
inline constexpr std::array<std::string_view, kSurfaceMaterialCount> kSurfaceMaterialNames = {
    "plain", "concrete", "brick", "wood", "metal", "ground", "stone"};

std::optional<SurfaceMaterial> SurfaceMaterialFromName(std::string_view name);
std::string_view SurfaceMaterialName(SurfaceMaterial material);

// How many metres of surface one repeat of the material's texture covers: bricks and planks
// keep their real size on a wall of any length.
float SurfaceTileMetres(SurfaceMaterial material);

}  // namespace skirmish::engine
