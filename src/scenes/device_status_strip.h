#pragma once

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The menus' status strip, as a phone's status bar reads: the memory read-out, the network
// indicator and the battery gauge, in one dark plate anchored to the top right of `parent`
// (a screen canvas laid out for 1080 rows). Returns the plate.
engine::GameObject* BuildDeviceStatusStrip(engine::Scene& scene, engine::GameObject* parent);

}  // namespace skirmish
