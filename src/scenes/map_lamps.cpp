/*
 * Makes the flagged lights of a built map flicker by finding each one's object by name among the
 * root's direct children and adding a Lightflicker to it.
 */
#include "scenes/map_dressing.h"

#include <string>

#include "data/map_definition.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/light.h"
#include "props/lightflicker.h"

namespace skirmish {

void AddFlickeringLamps(engine::GameObject& mapRoot, const data::MapDefinition& map) {
    for (std::size_t i = 0; i < map.lights.size(); ++i) {
        if (!map.lights[i].flicker) {
            continue;
        }
        // The number counts every light in the map, steady ones too: if only lights[2] flickers,
        // the search is for "Light2".
        const std::string name = "Light" + std::to_string(i);
        engine::Light* light = nullptr;
        for (engine::Transform* child : mapRoot.transform().children()) {
            if (child->gameObject().name() == name) {
                light = child->gameObject().GetComponent<engine::Light>();
            }
        }
        // Null when no child has the name, or when the child found carries no Light.
        if (!light) {
            engine::Log::Warning("AddFlickeringLamps: " + map.file + ": lights[" +
                                 std::to_string(i) + "] was not built; it cannot flicker");
            continue;
        }
        auto* flicker = light->gameObject().AddComponent<Lightflicker>();
        flicker->mylight = light;
        // An authored intensity of 2 swings between 1 and 3.
        flicker->minFlickerIntensity = map.lights[i].intensity * 0.5f;
        flicker->maxFlickerIntensity = map.lights[i].intensity * 1.5f;
    }
}

}  // namespace skirmish
