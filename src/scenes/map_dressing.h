#pragma once

namespace skirmish {

namespace data {
struct MapDefinition;
}
namespace engine {
class GameObject;
}

// What a match adds to a built map (`mapRoot` is what data::BuildMap returned) as its JSON asks.

// Makes the lights marked "flicker" flicker (Lightflicker between half and one and a half times
// their authored intensity).
void AddFlickeringLamps(engine::GameObject& mapRoot, const data::MapDefinition& map);

// Arms the boxes marked "explosive": each becomes a kit explosive (shot or caught in a blast, it
// goes off in a burst of fire, hurting everyone near it, the player credited for the bots it
// kills) and is gone.
void ArmExplosiveBarrels(engine::GameObject& mapRoot, const data::MapDefinition& map);

}  // namespace skirmish
