/*
 * Exercises the path from a map's JSON text to a built scene, mostly with maps that must be
 * refused. One small valid map serves as the base: the fixture replaces a piece of its text,
 * writes the result to its own folder, and the test loads it and looks for the expected part of
 * the DataError message. Defects visible in the file alone must surface in LoadMapFile, while
 * those that need a navigation mesh surface later, in BuildMap. The text edits depend on the exact
 * spelling and spacing of the base map, so changing that map means checking the edits too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/json_reader.h"
#include "data/map_builder.h"
#include "data/map_definition.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"

namespace skirmish::data {
namespace {

// A small valid map; each case below breaks one thing in it.
const char* kValid = R"({
  "name": "Yard",
  "boxes": [
    {"name": "Ground", "position": [0, -0.5, 0], "size": [30, 1, 30], "walkable": true},
    {"name": "Crate", "position": [4, 0.5, 4], "size": [1, 1, 1], "yaw": 30, "tag": "Stone",
     "layer": 0, "material": "wood", "color": [0.5, 0.4, 0.3, 1]}
  ],
  "spawnPoints": {"t1Spawn": [-10, 0, 0], "t2Spawn": [10, 0, 0], "fullSpawn": [0, 0, 0],
                  "centerPoint": [0, 0, 0]},
  "captureZone": {"position": [0, 1, 0], "size": [4, 2, 4]},
  "playerStarts": [{"position": [0, 0, -10], "yaw": 90}],
  "lights": [{"type": "directional", "direction": [0, -1, 0]},
             {"type": "point", "position": [0, 3, 0], "range": 8, "intensity": 0.5,
              "flicker": true}]
})";

// One edit of kValid and the message it must lead to.
struct Case {
    // Must occur in kValid character for character; the first occurrence is the one replaced.
    const char* from;
    const char* to;
    // Only a part of the full message, matched as a substring, so it can stop before the wording
    // that does not matter here.
    const char* message;
};

// Gives each test a folder of its own, made before the test body and removed with its contents
// afterwards, also when an expectation failed.
class MapFiles : public ::testing::Test {
protected:
    MapFiles() {
        // The test's name is part of the folder's name, so two tests of this fixture never write
        // to the same map.json.
        dir =
            std::filesystem::temp_directory_path() /
            ("skirmish-maps-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An already existing folder is no error here, so one left behind by an aborted run does
        // not stop the test.
        std::filesystem::create_directories(dir);
    }
    ~MapFiles() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& text) {
        const auto file = dir / "map.json";
        // The unnamed stream flushes and closes at the end of the statement, so the returned path
        // can be read at once. Each call overwrites the file of the one before.
        std::ofstream(file) << text;
        return file;
    }
    // kValid with `from` replaced by `to`.
    std::filesystem::path WriteChanged(const std::string& from, const std::string& to) {
        // Works on a copy, so edits never add up: each case differs from kValid by its own change
        // alone.
        std::string text = kValid;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // If the text was not found, at is npos and replace throws std::out_of_range, so a stale
        // edit cannot go on with the unchanged map.
        text.replace(at, from.size(), to);
        return Write(text);
    }

    std::filesystem::path dir;
};

TEST_F(MapFiles, AValidMapReadsWithItsDefaults) {
    const MapDefinition map = LoadMapFile(Write(kValid));
    EXPECT_EQ(map.name, "Yard");
    ASSERT_EQ(map.boxes.size(), 2u);
    // Ground gives no tag, material or flicker, so index 0 shows the defaults and Crate at index 1
    // the values that were written.
    EXPECT_EQ(map.boxes[0].tag, "Untagged");
    EXPECT_FLOAT_EQ(map.boxes[1].yaw, 30.0f);
    EXPECT_EQ(map.boxes[1].tag, "Stone");
    EXPECT_EQ(map.boxes[0].material, engine::SurfaceMaterial::Plain);
    EXPECT_EQ(map.boxes[1].material, engine::SurfaceMaterial::Wood);
    EXPECT_EQ(map.t2Spawn, glm::vec3(10, 0, 0));
    ASSERT_EQ(map.lights.size(), 2u);
    EXPECT_EQ(map.lights[1].type, MapLightType::Point);
    EXPECT_FLOAT_EQ(map.lights[1].range, 8.0f);
    EXPECT_FALSE(map.lights[0].flicker);
    EXPECT_TRUE(map.lights[1].flicker);
    EXPECT_FLOAT_EQ(map.playerStarts[0].yaw, 90.0f);
}

TEST_F(MapFiles, BrokenMapsFailNamingTheField) {
    // The numeric cases sit on either side of a limit. 1e39 is a fine JSON number but exceeds the
    // float maximum of about 3.4e38, while 1e400 exceeds a double as well and is reported as
    // invalid JSON. A direction of -1e-30 is not literally zero, yet its square, 1e-60, vanishes
    // in float arithmetic, so it has to be refused like the zero vector.
    const Case cases[] = {
        {"\"yaw\": 30", "\"yaww\": 30", "boxes[1].yaww: unknown field"},
        {"[1, 1, 1]", "[1, 0, 1]", "boxes[1].size: every component must be above 0"},
        {"\"layer\": 0", "\"layer\": 40", "boxes[1].layer: must lie between 0 and 31"},
        {"[0.5, 0.4, 0.3, 1]", "[0.5, 1.4, 0.3, 1]", "boxes[1].color: channels must lie"},
        {"\"tag\": \"Stone\"", "\"tag\": \"\"", "boxes[1].tag: must not be empty"},
        {"\"walkable\": true", "\"walkable\": false", "boxes: no box is walkable"},
        {"\"t2Spawn\": [10, 0, 0], ", "", "spawnPoints.t2Spawn: is required"},
        {"\"size\": [4, 2, 4]", "\"size\": [4, -2, 4]", "captureZone.size: every component"},
        {"[{\"position\": [0, 0, -10], \"yaw\": 90}]", "[]", "playerStarts: needs at least one"},
        {"\"type\": \"point\"", "\"type\": \"spot\"", "lights[1].type: must be \"directional\""},
        {"\"direction\": [0, -1, 0]", "\"direction\": [0, 0, 0]", "lights[0].direction"},
        {"\"range\": 8", "\"range\": 0", "lights[1].range: must be above 0"},
        {"\"name\": \"Yard\",", "", "name: is required"},
        // Numbers that no map can use: beyond the float range, or kilometres away.
        {"[4, 0.5, 4]", "[1e39, 0.5, 4]", "boxes[1].position[0]: expected a finite number"},
        {"[4, 0.5, 4]", "[3e9, 0.5, 4]", "boxes[1].position: must lie within 10000"},
        {"[4, 0.5, 4]", "[4, -10001, 4]", "boxes[1].position: must lie within 10000"},
        {"[1, 1, 1]", "[1, 1, 20001]", "boxes[1].size: no edge may be longer than 20000"},
        {"\"fullSpawn\": [0, 0, 0]", "\"fullSpawn\": [0, 0, -2e4]", "spawnPoints.fullSpawn: must"},
        {"\"direction\": [0, -1, 0]", "\"direction\": [0, -1e-30, 0]",
         "lights[0].direction: must not be the zero vector"},
        {"\"direction\": [0, -1, 0]", "\"direction\": [0, -1, 1e400]",
         "lights[0].direction[2]: not valid JSON"},
        {"\"range\": 8", "\"range\": 8, \"range\": 9", "lights[1].range: is given twice"},
        {"\"walkable\": true", "\"walkable\": true, \"explosive\": true",
         "boxes[0].explosive: a walkable box cannot blow up"},
        {"\"wood\"", "\"marble\"", "boxes[1].material: must be one of \"plain\", \"concrete\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto file = WriteChanged(c.from, c.to);
        try {
            LoadMapFile(file);
            // Reached only if nothing was thrown; without it an accepted map would pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            const std::string what = e.what();
            // The whole path is expected, not just the file name, so that a message leads straight
            // to the damaged file.
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    // A file that cannot be opened must give the same exception type as a damaged one, so callers
    // need a single catch.
    EXPECT_THROW(LoadMapFile(dir / "missing.json"), DataError);
    try {
        LoadMap(7);
        ADD_FAILURE() << "map 7 loaded";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("there is no map 7"), std::string::npos);
    }
}

TEST_F(MapFiles, AHugeButFiniteLightDirectionIsNormalisedNotZeroed) {
    // 3e38 still fits in a float but its square does not: a plain normalise would divide by
    // infinity and return zero. Two components of equal size and opposite sign must come out as
    // 1/sqrt(2), about 0.7071, and its negative.
    const MapDefinition map =
        LoadMapFile(WriteChanged("\"direction\": [0, -1, 0]", "\"direction\": [3e38, -3e38, 0]"));
    const glm::vec3 d = map.lights[0].direction;
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
    EXPECT_NEAR(d.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(d.y, -0.7071f, 1e-4f);
}

TEST_F(MapFiles, UnplayableMapsFailToBuildAndLeaveTheSceneEmpty) {
    // All three maps pass the loader. The ground is 30 wide and centred on 0, so it ends at x = 15
    // and a spawn at 40 is off it; the second map lifts a player start 5 above the floor. The wall
    // keeps the crate's yaw of 30, and its length of 40 still spans the yard at that angle,
    // between the spawns at x = -10 and 10.
    const Case cases[] = {
        {"\"t2Spawn\": [10, 0, 0]", "\"t2Spawn\": [40, 0, 0]",
         "spawnPoints.t2Spawn: (40.000000, 0.000000, 0.000000) is not on the navigation mesh"},
        {"\"position\": [0, 0, -10]", "\"position\": [0, 5, -10]", "playerStarts[0].position"},
        // A wall across the yard: both halves have a spawn point, neither reaches the other.
        {"\"name\": \"Crate\", \"position\": [4, 0.5, 4], \"size\": [1, 1, 1]",
         "\"name\": \"Crate\", \"position\": [4, 1.5, 0], \"size\": [1, 3, 40]",
         "spawnPoints: no walkable way from t1Spawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const MapDefinition map = LoadMapFile(WriteChanged(c.from, c.to));
        // A new engine for each case, so that objects or a mesh from an earlier one cannot affect
        // the checks below.
        engine::Engine engine;
        engine::Scene& scene = engine.CreateLiveScene("broken");
        try {
            BuildMap(scene, map);
            ADD_FAILURE() << "built";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // A refused build has to take back whatever it had already made, both the objects and the
        // mesh registered for this engine.
        EXPECT_TRUE(scene.objects().empty());
        EXPECT_EQ(engine::NavMesh::Of(engine), nullptr);
    }
}

}  // namespace
}  // namespace skirmish::data
