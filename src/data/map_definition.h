#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/scene_draw/surface_material.h"

namespace skirmish::data {

// One static box of a map: a wall, a crate, a rock or a slab of ground. Every box is solid;
// walkable boxes carry the navigation mesh on their tops, the others are carved out of it.
struct MapBox {
    std::string name;
    glm::vec3 position{0.0f};  // centre
    glm::vec3 size{1.0f};      // full edge lengths
    float yaw = 0.0f;          // degrees about +Y
    std::string tag = "Untagged";
    int layer = 0;
    engine::Color color{0.6f, 0.6f, 0.6f, 1.0f};
    bool walkable = false;
    // What it looks made of ("concrete", "brick", ...); the colour tints it.
    engine::SurfaceMaterial material = engine::SurfaceMaterial::Plain;
    // A barrel that blows up when shot or caught in a blast (and is then gone).
    bool explosive = false;
};

enum class MapLightType { Directional, Point };

struct MapLight {
    MapLightType type = MapLightType::Directional;
    glm::vec3 position{0.0f};                // point lights
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // directional lights: where the light travels
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
    // A failing lamp: its intensity wanders smoothly between half and one and a half times
    // `intensity` (presentation only).
    bool flicker = false;
};

struct PlayerStart {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

// A playable map as authored in assets/maps/map_<index>.json.
struct MapDefinition {
    std::string file;  // where it was loaded from, for messages
    std::string name;
    std::vector<MapBox> boxes;
    glm::vec3 t1Spawn{0.0f};
    glm::vec3 t2Spawn{0.0f};
    glm::vec3 fullSpawn{0.0f};
    glm::vec3 centerPoint{0.0f};
    glm::vec3 captureZonePosition{0.0f};  // centre of the zone's box
    glm::vec3 captureZoneSize{1.0f};
    std::vector<PlayerStart> playerStarts;  // campaign levels
    std::vector<MapLight> lights;
};

// How far from the origin, on each axis, a map's points may lie (metres); sizes may span twice it.
inline constexpr float kMapReach = 10000.0f;

// Strict loading: a missing or misspelt field, a wrong type, a size that is not positive or
// longer than 2 * kMapReach, a point farther than kMapReach from the origin on some axis, a layer
// outside 0-31, a colour channel outside 0-1, an unknown material, a zero light direction or an unknown light type
// throws data::DataError naming the file and field.
MapDefinition LoadMapFile(const std::filesystem::path& file);
// assets/maps/map_<index>.json; DataError naming the file when there is no such map.
MapDefinition LoadMap(int index);
std::filesystem::path MapFile(int index);

}  // namespace skirmish::data
