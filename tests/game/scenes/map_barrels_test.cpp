/*
 * Builds a small yard from a map definition written in place, arms it and shoots its barrel, to
 * pin down which boxes become explosive and what remains after the blast. The objects are found
 * again by the names given in the definition. The steps depend on their order: the map is built,
 * then armed, then ticked once before any damage, and the barrel's absence is checked after one
 * more tick.
 */
#include <gtest/gtest.h>

#include "data/map_builder.h"
#include "data/map_definition.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/kit/kit_explosive.h"
#include "scenes/map_dressing.h"

namespace skirmish {
namespace {

// A barrel marked explosive is armed and blows up when shot; a plain box beside it is not.
TEST(MapBarrels, ABoxMarkedExplosiveGoesOffWhenShotAndIsGone) {
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("yard");
    data::MapDefinition map;
    map.file = "yard";
    map.boxes = {
        {"Ground", {0, -0.5f, 0}, {40, 1, 40}, 0, "Untagged", 0, {0.5f, 0.5f, 0.5f, 1}, true},
        {"Crate", {4, 0.5f, 0}, {1, 1, 1}, 0, "Untagged", 0, {0.5f, 0.5f, 0.5f, 1}, false},
        {"Barrel", {-4, 0.5f, 0}, {0.7f, 1, 0.7f}, 0, "Untagged", 0, {0.7f, 0.2f, 0.1f, 1}, false},
    };
    // The mark is set by index, and 2 is the barrel, so inserting or reordering boxes above means
    // changing this number too.
    map.boxes[2].explosive = true;
    map.t1Spawn = {-15, 0, -15};
    map.t2Spawn = {15, 0, 15};
    map.captureZonePosition = {0, 1, 0};
    map.captureZoneSize = {4, 2, 4};
    map.playerStarts = {{{0, 0, -10}, 0}};
    engine::GameObject* root = data::BuildMap(scene, map);
    engine::LogCapture log;  // no player in this yard: the blast's credit is warned about
    ArmExplosiveBarrels(*root, map);
    engine::GameObject* crate = scene.Find("Crate");
    engine::GameObject* barrel = scene.Find("Barrel");
    ASSERT_TRUE(crate && barrel);
    EXPECT_EQ(crate->GetComponent<engine::KitExplosive>(), nullptr);
    auto* explosive = barrel->GetComponent<engine::KitExplosive>();
    ASSERT_NE(explosive, nullptr);
    engine.Tick();
    // Ten points must leave the barrel whole and a further hundred must set it off, so both sides
    // of its limit are tried.
    explosive->ApplyDamage(10.0f);
    EXPECT_FALSE(explosive->hasDetonated()) << "one hit is not enough";
    explosive->ApplyDamage(100.0f);
    EXPECT_TRUE(explosive->hasDetonated());
    engine.Tick();
    EXPECT_EQ(scene.Find("Barrel"), nullptr);
    // The crate stands eight metres from the barrel, from x = -4 to x = 4, and must outlast the
    // blast.
    EXPECT_NE(scene.Find("Crate"), nullptr);
}

}  // namespace
}  // namespace skirmish
