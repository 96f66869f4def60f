#include "data/map_definition.h"

#include <string>

#include "data/json_reader.h"

namespace skirmish::data {

namespace {

std::string Text(float v) {
    return std::to_string(v);
}

void RequirePositive(JsonReader& reader, const std::string& field, const glm::vec3& v) {
    if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f)) {
        reader.Fail(field, "every component must be above 0, got [" + Text(v.x) + ", " + Text(v.y) +
                               ", " + Text(v.z) + "]");
    }
}

engine::Color ReadColor(JsonReader& reader, const std::string& field, engine::Color fallback) {
    const engine::Color c = reader.Get<glm::vec4>(field, fallback);
    for (int i = 0; i < 4; ++i) {
        if (!(c[i] >= 0.0f && c[i] <= 1.0f)) {
            reader.Fail(field, "channels must lie between 0 and 1, got " + Text(c[i]));
        }
    }
    return c;
}

MapBox ReadBox(JsonReader& r, std::size_t index) {
    MapBox box;
    box.name = r.Get<std::string>("name", "Box" + std::to_string(index));
    box.position = r.Require<glm::vec3>("position");
    box.size = r.Require<glm::vec3>("size");
    RequirePositive(r, "size", box.size);
    box.yaw = r.Get<float>("yaw", box.yaw);
    box.tag = r.Get<std::string>("tag", box.tag);
    if (box.tag.empty()) {
        r.Fail("tag", "must not be empty (\"Untagged\" is the plain tag)");
    }
    box.layer = r.GetInRange("layer", box.layer, 0, 31);
    box.color = ReadColor(r, "color", box.color);
    box.walkable = r.Get<bool>("walkable", box.walkable);
    r.Finish();
    return box;
}

MapLight ReadLight(JsonReader& r) {
    MapLight light;
    const std::string type = r.Require<std::string>("type");
    if (type == "directional") {
        light.type = MapLightType::Directional;
        light.direction = r.Require<glm::vec3>("direction");
        if (glm::length(light.direction) < 1e-6f) {
            r.Fail("direction", "must not be the zero vector");
        }
        light.direction = glm::normalize(light.direction);
    } else if (type == "point") {
        light.type = MapLightType::Point;
        light.position = r.Require<glm::vec3>("position");
        light.range = r.Get<float>("range", light.range);
        if (!(light.range > 0.0f)) {
            r.Fail("range", "must be above 0, got " + Text(light.range));
        }
    } else {
        r.Fail("type", "must be \"directional\" or \"point\", got \"" + type + "\"");
    }
    light.color = ReadColor(r, "color", light.color);
    light.intensity = r.GetInRange("intensity", light.intensity, 0.0f);
    r.Finish();
    return light;
}

}  // namespace

MapDefinition LoadMapFile(const std::filesystem::path& file) {
    const nlohmann::json json = LoadJsonFile(file);
    JsonReader root(json, file.string());
    MapDefinition map;
    map.file = file.string();
    map.name = root.Require<std::string>("name");

    std::vector<JsonReader> boxes = root.Array("boxes");
    bool anyWalkable = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        map.boxes.push_back(ReadBox(boxes[i], i));
        anyWalkable = anyWalkable || map.boxes.back().walkable;
    }
    if (!anyWalkable) {
        root.Fail("boxes", "no box is walkable: the map has no ground to stand on");
    }

    JsonReader spawns = root.Object("spawnPoints");
    map.t1Spawn = spawns.Require<glm::vec3>("t1Spawn");
    map.t2Spawn = spawns.Require<glm::vec3>("t2Spawn");
    map.fullSpawn = spawns.Require<glm::vec3>("fullSpawn");
    map.centerPoint = spawns.Require<glm::vec3>("centerPoint");
    spawns.Finish();

    JsonReader zone = root.Object("captureZone");
    map.captureZonePosition = zone.Require<glm::vec3>("position");
    map.captureZoneSize = zone.Require<glm::vec3>("size");
    RequirePositive(zone, "size", map.captureZoneSize);
    zone.Finish();

    for (JsonReader& start : root.Array("playerStarts")) {
        PlayerStart p;
        p.position = start.Require<glm::vec3>("position");
        p.yaw = start.Get<float>("yaw", p.yaw);
        start.Finish();
        map.playerStarts.push_back(p);
    }
    if (map.playerStarts.empty()) {
        root.Fail("playerStarts", "needs at least one start for the campaign player");
    }
    for (JsonReader& light : root.Array("lights", false)) {
        map.lights.push_back(ReadLight(light));
    }
    root.Finish();
    return map;
}

std::filesystem::path MapFile(int index) {
    return AssetDir() / "maps" / ("map_" + std::to_string(index) + ".json");
}

MapDefinition LoadMap(int index) {
    const std::filesystem::path file = MapFile(index);
    if (index < 0 || !std::filesystem::exists(file)) {
        throw DataError(file.string() + ": there is no map " + std::to_string(index));
    }
    return LoadMapFile(file);
}

}  // namespace skirmish::data
