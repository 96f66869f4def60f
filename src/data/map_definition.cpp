/*
 * Reads a map file into a MapDefinition and checks values as they are read, so code that uses the
 * definition can rely on their ranges. Small readers handle points, sizes, colours, boxes and
 * lights; LoadMapFile runs them section by section and adds the rules for whole lists, such as at
 * least one walkable box and one player start. The first fault ends the load. Whether the points
 * lie on walkable ground is not decided here, as that takes a navigation mesh.
 */
#include "data/map_definition.h"

#include <cmath>
#include <string>

#include "data/json_reader.h"

namespace skirmish::data {

namespace {

std::string Text(float v) {
    return std::to_string(v);
}

std::string VectorText(const glm::vec3& v) {
    return "[" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + "]";
}

// A point of the map, within kMapReach of the origin on every axis; past that a map is no longer
// something a phone can build a navigation grid for, or keep float positions precise in.
glm::vec3 RequirePoint(JsonReader& reader, const std::string& field) {
    const glm::vec3 p = reader.Require<glm::vec3>(field);
    for (int i = 0; i < 3; ++i) {
        // Negated rather than written as > so that NaN, which fails every ordered comparison, is
        // refused too. The limit itself is allowed: 10000 passes and -10000.5 fails.
        if (!(std::abs(p[i]) <= kMapReach)) {
            reader.Fail(field, "must lie within " + Text(kMapReach) +
                                   " m of the origin on every axis, got " + VectorText(p));
        }
    }
    return p;
}

// A size: every edge above 0 and no longer than the map's whole width.
glm::vec3 RequireSize(JsonReader& reader, const std::string& field) {
    const glm::vec3 v = reader.Require<glm::vec3>(field);
    if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f)) {
        reader.Fail(field, "every component must be above 0, got " + VectorText(v));
    }
    // Position and size are limited separately, so a corner may lie beyond kMapReach: a centre at
    // x 10000 with the longest edge, 20000, reaches x = 10000 + 10000 = 20000.
    if (!(v.x <= 2.0f * kMapReach && v.y <= 2.0f * kMapReach && v.z <= 2.0f * kMapReach)) {
        reader.Fail(field, "no edge may be longer than " + Text(2.0f * kMapReach) + " m, got " +
                               VectorText(v));
    }
    return v;
}

// Checks all four channels, alpha included, and also the fallback, so a default outside 0 to 1
// would fail for a file that leaves the field out.
engine::Color ReadColor(JsonReader& reader, const std::string& field, engine::Color fallback) {
    const engine::Color c = reader.Get<glm::vec4>(field, fallback);
    for (int i = 0; i < 4; ++i) {
        if (!(c[i] >= 0.0f && c[i] <= 1.0f)) {
            reader.Fail(field, "channels must lie between 0 and 1, got " + Text(c[i]));
        }
    }
    return c;
}

// Fields left out keep the defaults of MapBox, as the box's own members are passed as fallbacks;
// position and size have to be given. The index serves the default name alone, so the fourth
// unnamed box becomes "Box3".
MapBox ReadBox(JsonReader& r, std::size_t index) {
    MapBox box;
    box.name = r.GetText("name", "Box" + std::to_string(index), kNameText);
    box.position = RequirePoint(r, "position");
    box.size = RequireSize(r, "size");
    box.yaw = r.Get<float>("yaw", box.yaw);
    // Not empty: "Untagged" is the plain tag.
    box.tag = r.GetText("tag", box.tag, kIdentifierText);
    box.layer = r.GetInRange("layer", box.layer, 0, 31);
    box.color = ReadColor(r, "color", box.color);
    // The default is turned into its name first, so an absent field goes through the same lookup
    // as a given one.
    const std::string material = r.GetText(
        "material", std::string(engine::SurfaceMaterialName(box.material)), kIdentifierText);
    if (const auto known = engine::SurfaceMaterialFromName(material)) {
        box.material = *known;
    } else {
        // Built from the engine's own table, so the message keeps up when a material is added.
        std::string names;
        for (std::string_view name : engine::kSurfaceMaterialNames) {
            names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        }
        r.Fail("material", "must be one of " + names + ", got \"" + material + "\"");
    }
    box.walkable = r.Get<bool>("walkable", box.walkable);
    box.explosive = r.Get<bool>("explosive", box.explosive);
    if (box.walkable && box.explosive) {
        r.Fail("explosive", "a walkable box cannot blow up: the floor would go with it");
    }
    r.Finish();
    return box;
}

// The type decides which fields are read. A "range" on a directional light or a "direction" on a
// point light is never asked for, which leaves it for Finish to refuse as unknown.
MapLight ReadLight(JsonReader& r) {
    MapLight light;
    const std::string type = r.RequireText("type", kIdentifierText);
    if (type == "directional") {
        light.type = MapLightType::Directional;
        light.direction = r.Require<glm::vec3>("direction");
        // In double: the length of a vector of large floats overflows a float, and normalising
        // by infinity would give the zero vector.
        const double length = glm::length(glm::dvec3(light.direction));
        // The small threshold also turns away vectors too short to give a dependable direction,
        // and the negated form catches NaN.
        if (!(length >= 1e-6)) {
            r.Fail("direction", "must not be the zero vector, got " + VectorText(light.direction));
        }
        // Stored with length 1. For example (3e20, -4e20, 0) has length 5e20 and becomes (0.6,
        // -0.8, 0), although its squares, up to 1.6e41, exceed the largest float, about 3.4e38.
        light.direction = glm::vec3(glm::dvec3(light.direction) / length);
    } else if (type == "point") {
        light.type = MapLightType::Point;
        light.position = RequirePoint(r, "position");
        light.range = r.Get<float>("range", light.range);
        if (!(light.range > 0.0f)) {
            r.Fail("range", "must be above 0, got " + Text(light.range));
        }
    } else {
        r.Fail("type", "must be \"directional\" or \"point\", got \"" + type + "\"");
    }
    light.color = ReadColor(r, "color", light.color);
    // Zero is allowed, and there is no upper limit.
    light.intensity = r.GetInRange("intensity", light.intensity, 0.0f);
    light.flicker = r.Get<bool>("flicker", light.flicker);
    r.Finish();
    return light;
}

}  // namespace

MapDefinition LoadMapFile(const std::filesystem::path& file) {
    const nlohmann::json json = LoadJsonFile(file);
    JsonReader root(json, file.string());
    MapDefinition map;
    // Kept in the definition because BuildMap puts it in front of its own errors, long after this
    // reader is gone.
    map.file = file.string();
    map.name = root.RequireText("name", kNameText);

    std::vector<JsonReader> boxes = root.Array("boxes", kMaxMapBoxes);
    bool anyWalkable = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        map.boxes.push_back(ReadBox(boxes[i], i));
        anyWalkable = anyWalkable || map.boxes.back().walkable;
    }
    // An empty list ends here as well, since the flag starts out false.
    if (!anyWalkable) {
        root.Fail("boxes", "no box is walkable: the map has no ground to stand on");
    }

    JsonReader spawns = root.Object("spawnPoints");
    map.t1Spawn = RequirePoint(spawns, "t1Spawn");
    map.t2Spawn = RequirePoint(spawns, "t2Spawn");
    map.fullSpawn = RequirePoint(spawns, "fullSpawn");
    map.centerPoint = RequirePoint(spawns, "centerPoint");
    spawns.Finish();

    JsonReader zone = root.Object("captureZone");
    map.captureZonePosition = RequirePoint(zone, "position");
    map.captureZoneSize = RequireSize(zone, "size");
    zone.Finish();

    for (JsonReader& start : root.Array("playerStarts", kMaxPlayerStarts)) {
        PlayerStart p;
        p.position = RequirePoint(start, "position");
        p.yaw = start.Get<float>("yaw", p.yaw);
        start.Finish();
        map.playerStarts.push_back(p);
    }
    if (map.playerStarts.empty()) {
        root.Fail("playerStarts", "needs at least one start for the campaign player");
    }
    // No emptiness check follows, unlike for boxes and starts: a map may have no lights.
    for (JsonReader& light : root.Array("lights", kMaxMapLights, false)) {
        map.lights.push_back(ReadLight(light));
    }
    root.Finish();
    return map;
}

// Composes the path without looking at the disk: index 2 gives maps/map_2.json under the asset
// directory.
std::filesystem::path MapFile(int index) {
    return AssetDir() / "maps" / ("map_" + std::to_string(index) + ".json");
}

MapDefinition LoadMap(int index) {
    const std::filesystem::path file = MapFile(index);
    // A negative index is refused even if a file with a matching name, such as map_-1.json,
    // exists.
    if (index < 0 || !std::filesystem::exists(file)) {
        throw DataError(file.string() + ": there is no map " + std::to_string(index));
    }
    return LoadMapFile(file);
}

}  // namespace skirmish::data
