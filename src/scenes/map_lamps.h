#pragma once

namespace skirmish {

namespace data {
struct MapDefinition;
}
namespace engine {
class GameObject;
}

// Makes the map's lights marked "flicker" flicker (Lightflicker between half and one and a half
// times their authored intensity). `mapRoot` is what data::BuildMap returned.
void AddFlickeringLamps(engine::GameObject& mapRoot, const data::MapDefinition& map);

}  // namespace skirmish
