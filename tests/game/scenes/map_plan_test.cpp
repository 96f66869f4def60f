// The designer's map picture: what stands where, and the heat of the kills.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "data/map_builder.h"
#include "data/map_definition.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"
#include "scenes/map_plan.h"

namespace skirmish {
namespace {

// A 40 m yard: a tall wall west of the middle, a low crate east of it, the zone between.
data::MapDefinition Yard() {
    data::MapDefinition map;
    map.file = "yard";
    map.name = "Yard";
    // Each box gives its centre and full size, so its top is the centre's height plus half its
    // own: the ground ends at -0.5 + 0.5 = 0, the wall at 2 + 2 = 4 m and the crate at 0.4 + 0.4 =
    // 0.8 m.
    map.boxes = {
        {"Ground", {0, -0.5f, 0}, {40, 1, 40}, 0, "Untagged", 0, {0.5f, 0.5f, 0.5f, 1}, true},
        {"Wall", {-8, 2, 0}, {2, 4, 10}, 0, "Untagged", 0, {0.5f, 0.5f, 0.5f, 1}, false},
        {"Crate", {8, 0.4f, 0}, {2, 0.8f, 2}, 45, "Stone", 0, {0.5f, 0.5f, 0.5f, 1}, false},
    };
    map.t1Spawn = {-15, 0, -15};
    map.t2Spawn = {15, 0, 15};
    map.fullSpawn = {0, 0, -15};
    map.centerPoint = {0, 0, 15};
    map.captureZonePosition = {0, 1, 0};
    map.captureZoneSize = {6, 2, 6};
    map.playerStarts = {{{0, 0, -12}, 0}};
    return map;
}

// A yard built and drawn once, with or without heat. `engine` and `map` are ready before the
// constructor's body runs, and the body must build the map before it asks for the navigation mesh
// the picture is drawn from.
struct Plan {
    explicit Plan(const MapHeat& heat = {}) {
        data::BuildMap(engine.CreateLiveScene("yard"), map);
        picture = DrawMapPlan(map, *engine::NavMesh::Of(engine), heat);
    }
    // Gives the colour at a point of the ground, written as x and z. Pixels lie row after row with
    // four bytes each, so in a picture 240 wide the pixel (5, 2) starts at byte (2 * 240 + 5) * 4
    // = 1940. The alpha byte is left out. The point must lie inside the picture, because the index
    // is used as it comes.
    glm::ivec3 At(glm::vec2 ground) const {
        const glm::ivec2 p = picture.PixelOf(ground);
        const std::size_t i = (static_cast<std::size_t>(p.y) * picture.width + p.x) * 4;
        return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
    }
    engine::Engine engine;
    data::MapDefinition map = Yard();
    PlanPicture picture;
};

TEST(MapPlan, ShowsWalkableGroundBoxesByHeightTheZoneAndTheSpawnPoints) {
    const Plan plan;
    // The yard is 40 m wide, so this asks for at least 240 pixels, or six to the metre.
    EXPECT_GE(plan.picture.width, 40 * 6);  // the ground, drawn at several pixels a metre
    // The colours below are compared channel against channel with a margin, not with exact values,
    // so shades may be tuned without breaking the test.
    const glm::ivec3 open = plan.At({0, 10}), wall = plan.At({-8, 0}), crate = plan.At({8, 0});
    EXPECT_GT(open.g, open.r + 30) << "walkable ground is green";
    EXPECT_GT(wall.r, wall.b + 80) << "a wall over head height is red";
    EXPECT_GT(crate.b, crate.r + 80) << "low cover is blue";
    EXPECT_LT(crate.g, crate.b) << "and not walkable";
    // The crate is turned 45 degrees: a point in its unturned corner is open ground.
    EXPECT_GT(plan.At({8.9f, 0.9f}).g, plan.At({8.9f, 0.9f}).b);
    // The zone is 6 m wide around the middle, so its edge is at x = 3. The sample lies 5 cm inside
    // it, where the outline must show yellow: strong red and green, little blue.
    const glm::ivec3 zoneEdge = plan.At({3.0f - 0.05f, 0.0f});
    EXPECT_GT(zoneEdge.r, 200);
    EXPECT_GT(zoneEdge.g, 180);
    EXPECT_LT(zoneEdge.b, 100);
    // The two points are the teams' spawns, team 1 in blue and team 2 in red.
    const glm::ivec3 blue = plan.At({-15, -15}), red = plan.At({15, 15});
    EXPECT_GT(blue.b, blue.r + 100);
    EXPECT_GT(red.r, red.b + 100);
}

// Gives each test a directory of its own and removes it afterwards. The process number in its name
// keeps test processes running at the same time from deleting each other's files.
class HeatFiles : public ::testing::Test {
protected:
    HeatFiles() { std::filesystem::create_directories(dir); }
    ~HeatFiles() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto file = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Writing to the same name again replaces the old
        // content.
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skirmish-heat-" + std::to_string(::getpid()));
};

TEST_F(HeatFiles, KillsWarmWhereTheVictimsFellAndTheKillersStood) {
    MapHeat heat;
    const auto file = Write("match.json", R"({"map": 0, "flow": {"killPlaces": [
        {"seconds": 9.5, "killer": [0, 10], "victim": [0, -10]},
        {"seconds": 12, "killer": [1, 10], "victim": [0, -9]}]}})");
    // `ReadHeat` returns an error text, so an empty optional means success.
    ASSERT_EQ(ReadHeat(file, 0, heat), std::nullopt);
    ASSERT_EQ(heat.deaths.size(), 2u);
    // Both plans draw the same yard and differ only in their heat, so any difference in colour
    // comes from the kills.
    const Plan cold, warm(heat);
    // Each sample lies halfway between the two kills, half a metre from either: the victims fell
    // at z = -10 and -9, the killers stood at x = 0 and 1.
    const glm::ivec3 died = warm.At({0, -9.5f}), killed = warm.At({0.5f, 10});
    EXPECT_GT(died.r, cold.At({0, -9.5f}).r + 80);
    EXPECT_GT(killed.b, cold.At({0.5f, 10}).b + 80);
    EXPECT_EQ(warm.At({15, -5}), cold.At({15, -5})) << "far from every kill: untouched";
}

TEST_F(HeatFiles, FilesThatCannotBeReadAreRefusedNamingTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text gets one check further than the one before: it is not JSON, then it is for the
    // wrong map, then it has no kill places, and last it has a place whose victim lacks a
    // coordinate.
    const Case cases[] = {
        {"not json", "is not a headless match's JSON"},
        {R"({"map": 1, "flow": {"killPlaces": []}})", "is a match on map 1, not on map 0"},
        {R"({"map": 0, "mode": "tdm"})", "run the match with --json --flow"},
        {R"({"map": 0, "flow": {"killPlaces": [{"killer": [1, 2], "victim": [3]}]}})",
         "flow.killPlaces[0] needs \"killer\" and \"victim\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MapHeat heat;
        const auto file = Write("bad.json", c.text);
        const std::optional<std::string> error = ReadHeat(file, 0, heat);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
    // A file that does not exist must give an error too, not an empty heat.
    MapHeat heat;
    EXPECT_TRUE(ReadHeat(dir / "missing.json", 0, heat));
}

}  // namespace
}  // namespace skirmish
