#pragma once

namespace skirmish {

namespace data {
struct MapDefinition;
}
namespace engine {
class GameObject;
}

// Arms the map's boxes marked "explosive": each becomes a kit explosive (shot or caught in a
// blast, it goes off in a burst of fire, hurting everyone near it, the player credited for the
// bots it kills) and is gone. `mapRoot` is what data::BuildMap returned.
void ArmExplosiveBarrels(engine::GameObject& mapRoot, const data::MapDefinition& map);

}  // namespace skirmish
