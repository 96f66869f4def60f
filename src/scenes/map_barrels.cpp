/*
 * Turns the map boxes flagged explosive into barrels that blow up. Each flagged box is matched to
 * its built object by position in the list, then gets a kit explosive set from the constants here
 * and an ExplosivePropBlast pointed at that explosive. The map must already be built, with its
 * children still in their original order.
 */
#include "scenes/map_dressing.h"

#include <string>

#include "data/map_definition.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/kit/kit_explosive.h"
#include "platform/scene_draw/particle_burst.h"
#include "player/explosive_prop_blast.h"

namespace skirmish {

namespace {

// A barrel's blast: weaker and smaller than an air strike's bomb, enough to clear a corner.
constexpr float kBarrelHitPoints = 40.0f;
constexpr float kBarrelDamage = 160.0f;
constexpr float kBarrelRadius = 5.0f;

// The burst runs for 0.7 and the object destroys itself at 1.5, so finished blasts do not pile up
// in the scene.
engine::ObjectTemplate BarrelBlast() {
    return {"BarrelBlast", [](engine::GameObject& blast) {
                auto* fire = blast.AddComponent<engine::ParticleBurst>();
                fire->count = 40;
                fire->duration = 0.7f;
                fire->speed = 7.0f;
                fire->spread = 1.0f;
                fire->gravity = 4.0f;
                fire->startSize = 0.45f;
                fire->endSize = 0.1f;
                engine::Destroy(&blast, 1.5f);
            }};
}

}  // namespace

void ArmExplosiveBarrels(engine::GameObject& mapRoot, const data::MapDefinition& map) {
    // BuildMap makes one child per box, in the boxes' order, before anything else.
    const auto& children = mapRoot.transform().children();
    for (std::size_t i = 0; i < map.boxes.size(); ++i) {
        if (!map.boxes[i].explosive) {
            continue;
        }
        // The index is tested first, so children[i] is read only when it exists. The name check
        // then catches a child list that no longer lines up with the boxes, which would otherwise
        // arm the wrong object.
        if (i >= children.size() || children[i]->gameObject().name() != map.boxes[i].name) {
            engine::Log::Warning("ArmExplosiveBarrels: " + map.file + ": boxes[" +
                                 std::to_string(i) +
                                 "] was not built where expected; it stays inert");
            continue;
        }
        engine::GameObject& barrel = children[i]->gameObject();
        auto* explosive = barrel.AddComponent<engine::KitExplosive>();
        explosive->hitPoints = kBarrelHitPoints;
        explosive->explosionDamage = kBarrelDamage;
        explosive->radius = kBarrelRadius;
        explosive->explosion = BarrelBlast();
        barrel.AddComponent<ExplosivePropBlast>()->explosive = explosive;
    }
}

}  // namespace skirmish
