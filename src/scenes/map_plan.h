#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace skirmish {

namespace data {
struct MapDefinition;
}
namespace engine {
class NavMesh;
}

// Where combatants died and where their killers stood, on the ground (x, z).
struct MapHeat {
    std::vector<glm::vec2> deaths;
    std::vector<glm::vec2> kills;
};

// Adds the kill places of one headless match's JSON (run with --json --flow) to `heat`. An
// error names the file and what is wrong with it: unreadable, not JSON, no "flow" section, or a
// match played on another map than `map`.
std::optional<std::string> ReadHeat(const std::filesystem::path& file, int map, MapHeat& heat);

struct PlanPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first; north (+Z) is up, east (+X) right
    glm::ivec2 PixelOf(const glm::vec2& groundXZ) const;  // the pixel over a ground point
    glm::vec2 origin{0.0f};                               // the ground point at the top-left corner
    float pixelsPerMetre = 1.0f;
};

// A map from above, for judging cover and flow at a glance: the ground, where bots can walk
// (the navigation mesh, in green), every other box shaded by its top's height (blue low cover,
// cyan chest high, yellow head high, red walls and roofs; "NotSpawnArea" boxes outlined
// white), the capture zone (yellow frame), the team spawn points (blue and red discs), the
// free-for-all and centre points (white and black), the campaign starts (white, with a tick
// where they face), and the heat of kills: red where combatants died, blue where killers stood.
PlanPicture DrawMapPlan(const data::MapDefinition& map, const engine::NavMesh& mesh,
                        const MapHeat& heat);

// --map-view: loads map `index`, builds its navigation mesh, reads every heat file and writes
// the picture. Returns the exit status (0, or 2 with the reason on stderr).
int RunMapView(int index, const std::string& pictureFile, const std::vector<std::string>& heat);

}  // namespace skirmish
