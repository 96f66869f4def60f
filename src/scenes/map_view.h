#pragma once

namespace skirmish::engine {
class Scene;
}

namespace skirmish {

// A map on its own, seen from the first team's spawn point at eye height, looking across to the
// centre: what the window shows until the match scene is wired, and what the screenshot tests
// look at. Throws data::DataError when the map cannot be loaded.
void BuildMapView(engine::Scene& scene, int mapIndex);

}  // namespace skirmish
