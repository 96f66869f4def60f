/*
 * Draws a top-down picture of a map and saves it as a PNG. RunMapView gathers kill places from
 * match files, builds the map in a temporary engine to get its navigation mesh, has DrawMapPlan
 * paint the picture in memory, then encodes and writes it. Painting goes from the bottom layer up,
 * and later layers cover or tint earlier ones, so the order of the drawing calls matters. The
 * drawing helpers share one PlanPicture, whose origin and scale convert between ground metres and
 * pixels.
 */
#include "scenes/map_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include <stb/stb_image_write.h>
#include <nlohmann/json.hpp>

#include "data/data_error.h"
#include "data/map_builder.h"
#include "data/map_definition.h"
#include "platform/core/engine.h"
#include "platform/core/replace_file.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"

namespace skirmish {

namespace {

constexpr float kMaxPixelsPerMetre = 8.0f;
// Limits the longer side in pixels. The full 8 pixels per metre therefore holds up to 200 m;
// larger maps are drawn at a smaller scale.
constexpr int kLargestSide = 1600;
constexpr float kHeatSpread = 1.6f;  // metres: one kill warms a patch about a stride across

using Rgb = glm::vec3;  // 0-255

// Low cover to tall walls: what a box's top height means to a soldier 1.8 m tall.
Rgb HeightColour(float top) {
    struct Stop {
        float height;
        Rgb colour;
    };
    // Heights must rise from stop to stop, since the search below takes the first stop that is not
    // under the top and divides by the gap to the one before.
    static constexpr Stop kStops[] = {{0.0f, {60, 90, 190}},  {1.0f, {70, 130, 220}},
                                      {1.5f, {70, 200, 210}}, {2.2f, {235, 205, 70}},
                                      {3.5f, {230, 120, 50}}, {6.0f, {200, 50, 50}}};
    if (top <= kStops[0].height) {
        return kStops[0].colour;
    }
    // Blends between the two stops around the height: a top of 1.25 is halfway from 1.0 to 1.5 and
    // gives (70, 165, 215). Anything above the last stop keeps the last colour.
    for (std::size_t i = 1; i < std::size(kStops); ++i) {
        if (top <= kStops[i].height) {
            const float t =
                (top - kStops[i - 1].height) / (kStops[i].height - kStops[i - 1].height);
            return glm::mix(kStops[i - 1].colour, kStops[i].colour, t);
        }
    }
    return kStops[std::size(kStops) - 1].colour;
}

// Drawing tools over a picture it refers to but does not own. The picture must outlive the canvas,
// and its size, origin, scale and pixel buffer must be set before anything is drawn.
class Canvas {
public:
    Canvas(PlanPicture& p) : p_(p) {}

    // Pixels outside the picture are dropped here, so shapes may hang over the border without
    // checks of their own. The fourth byte of a pixel is never written and keeps the opaque value
    // it was filled with. A channel at 100 blended with 200 at alpha 0.35 becomes 135.
    void Blend(int x, int y, Rgb c, float alpha) {
        if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) {
            return;
        }
        std::uint8_t* px = &p_.rgba[(static_cast<std::size_t>(y) * p_.width + x) * 4];
        for (int i = 0; i < 3; ++i) {
            px[i] = static_cast<std::uint8_t>(
                std::lround(std::clamp(px[i] * (1.0f - alpha) + c[i] * alpha, 0.0f, 255.0f)));
        }
    }
    // The ground point under a pixel's centre, hence the half pixel. It reverses PixelOf; the
    // minus sign is there because rows count downwards while z grows upwards.
    glm::vec2 Ground(int x, int y) const {
        return p_.origin + glm::vec2((static_cast<float>(x) + 0.5f) / p_.pixelsPerMetre,
                                     -(static_cast<float>(y) + 0.5f) / p_.pixelsPerMetre);
    }
    // Every pixel whose centre lies within `reach` metres of `centre`, with its distance.
    template <class F>
    void Around(glm::vec2 centre, float reach, F&& f) {
        const glm::ivec2 c = p_.PixelOf(centre);
        // The extra pixel makes up for the centre being rounded to a whole pixel. A reach of 1.6 m
        // at 8 pixels per metre is 12.8, so the square extends 14 pixels each way. Pixels off the
        // picture are passed to the callback too.
        const int r = static_cast<int>(std::ceil(reach * p_.pixelsPerMetre)) + 1;
        for (int y = c.y - r; y <= c.y + r; ++y) {
            for (int x = c.x - r; x <= c.x + r; ++x) {
                const float d = glm::distance(Ground(x, y), centre);
                if (d <= reach) {
                    f(x, y, d);
                }
            }
        }
    }
    void Disc(glm::vec2 centre, float radius, Rgb fill, Rgb ring) {
        // The ring is 1.5 pixels wide at any scale, so it is converted to metres here.
        const float edge = 1.5f / p_.pixelsPerMetre;
        Around(centre, radius,
               [&](int x, int y, float d) { Blend(x, y, d > radius - edge ? ring : fill, 1.0f); });
    }
    void Line(glm::vec2 a, glm::vec2 b, Rgb c) {
        // Takes about two samples per pixel, which leaves no gaps. The added 1 keeps the division
        // below from being by zero when both ends coincide. A line of 2.2 m at 8 pixels per metre
        // takes 36 steps.
        const int steps = static_cast<int>(glm::distance(a, b) * p_.pixelsPerMetre * 2.0f) + 1;
        for (int i = 0; i <= steps; ++i) {
            const glm::ivec2 px = p_.PixelOf(glm::mix(a, b, static_cast<float>(i) / steps));
            Blend(px.x, px.y, c, 1.0f);
        }
    }
    // A box's footprint turned by its yaw: `inside` gets the pixels within, `edge` the pixels
    // within `edgeWidth` pixels of its outline.
    template <class F>
    void Footprint(glm::vec2 centre, glm::vec2 size, float yawDegrees, F&& shade) {
        const float yaw = glm::radians(yawDegrees);
        // A yaw about +Y turns +Z towards +X.
        const glm::vec2 right(std::cos(yaw), -std::sin(yaw)), forward(std::sin(yaw), std::cos(yaw));
        // Half the diagonal reaches the corners whatever the yaw: 5 m for a box of 6 by 8.
        const float reach = glm::length(size) * 0.5f;
        const float edge = 1.2f / p_.pixelsPerMetre;
        Around(centre, reach, [&](int x, int y, float) {
            const glm::vec2 d = Ground(x, y) - centre;
            // Measures the pixel along the box's own axes. Dropping the sign folds the four
            // quarters into one, so a single comparison per axis covers both opposite sides.
            const float u = std::abs(glm::dot(d, right)), v = std::abs(glm::dot(d, forward));
            if (u <= size.x * 0.5f && v <= size.y * 0.5f) {
                shade(x, y, u > size.x * 0.5f - edge || v > size.y * 0.5f - edge);
            }
        });
    }

private:
    PlanPicture& p_;
};

bool InsideConvex(const std::vector<glm::vec3>& polygon, glm::vec2 p) {
    // Either winding: inside when every edge keeps the point on the same side.
    int sign = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec3& a = polygon[i];
        const glm::vec3& b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.z) - (b.z - a.z) * (p.x - a.x);
        const int s = cross > 0.0f ? 1 : (cross < 0.0f ? -1 : 0);
        // A point exactly on an edge's line gives zero and decides nothing, so points on the
        // outline count as inside.
        if (s != 0) {
            if (sign != 0 && s != sign) {
                return false;
            }
            sign = s;
        }
    }
    return true;
}

void DrawNavMesh(Canvas& canvas, PlanPicture& picture, const engine::NavMesh& mesh) {
    constexpr Rgb kWalk{70, 190, 100};
    for (const std::vector<glm::vec3>& polygon : mesh.EnabledPolygons()) {
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const glm::vec3& v : polygon) {
            lo = glm::min(lo, glm::vec2(v.x, v.z));
            hi = glm::max(hi, glm::vec2(v.x, v.z));
        }
        // The corners are crossed on z because the highest z is the top row. Only this bounding
        // rectangle is tested, instead of the whole picture for each polygon.
        const glm::ivec2 a = picture.PixelOf({lo.x, hi.y}), b = picture.PixelOf({hi.x, lo.y});
        for (int y = a.y; y <= b.y; ++y) {
            for (int x = a.x; x <= b.x; ++x) {
                if (InsideConvex(polygon, canvas.Ground(x, y))) {
                    canvas.Blend(x, y, kWalk, 0.35f);
                }
            }
        }
    }
}

// Works in two passes, first summing the warmth of all points and then colouring by it, because
// the scale depends on the hottest pixel. Kills and deaths are each scaled to their own maximum,
// so equal strength in blue and red does not mean equal numbers.
void DrawHeat(Canvas& canvas, const PlanPicture& picture, const MapHeat& heat) {
    const auto field = [&](const std::vector<glm::vec2>& points) {
        std::vector<float> warmth(static_cast<std::size_t>(picture.width) * picture.height, 0.0f);
        for (const glm::vec2& p : points) {
            // At 2.5 spreads the bell curve has dropped to about 0.04, so cutting it off there
            // hardly shows.
            canvas.Around(p, kHeatSpread * 2.5f, [&](int x, int y, float d) {
                // Around also reports pixels beyond the border, and unlike Blend this array does
                // no clipping.
                if (x >= 0 && y >= 0 && x < picture.width && y < picture.height) {
                    warmth[static_cast<std::size_t>(y) * picture.width + x] +=
                        std::exp(-0.5f * d * d / (kHeatSpread * kHeatSpread));
                }
            });
        }
        return warmth;
    };
    const auto paint = [&](const std::vector<float>& warmth, Rgb colour) {
        const float hottest = *std::max_element(warmth.begin(), warmth.end());
        // Nothing is warm when every point lies well off the picture; leaving here avoids dividing
        // by zero.
        if (hottest <= 0.0f) {
            return;
        }
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                // A square root: single kills still show beside the hottest corner.
                const float w =
                    std::sqrt(warmth[static_cast<std::size_t>(y) * picture.width + x] / hottest);
                // A pixel with a sixteenth of the peak warmth gets 0.25. Faint traces are skipped,
                // and the cap of 0.85 lets the map show through even at the peak.
                if (w > 0.05f) {
                    canvas.Blend(x, y, colour, std::min(0.85f, w));
                }
            }
        }
    };
    if (!heat.kills.empty()) {
        paint(field(heat.kills), {40, 110, 255});
    }
    if (!heat.deaths.empty()) {
        paint(field(heat.deaths), {255, 40, 30});
    }
}

}  // namespace

// Rounds down instead of towards zero, so a point just left of the picture lands in column -1 and
// not in column 0. The result may lie outside the picture. With the origin at x = -10 and 8 pixels
// per metre, x = -9.8 falls in column 1.
glm::ivec2 PlanPicture::PixelOf(const glm::vec2& ground) const {
    return {static_cast<int>(std::floor((ground.x - origin.x) * pixelsPerMetre)),
            static_cast<int>(std::floor((origin.y - ground.y) * pixelsPerMetre))};
}

PlanPicture DrawMapPlan(const data::MapDefinition& map, const engine::NavMesh& mesh,
                        const MapHeat& heat) {
    // The picture covers the walkable ground, with a margin.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const data::MapBox& box : map.boxes) {
        if (box.walkable) {
            // A turned slab reaches out to its corners; a square one only to its sides.
            const glm::vec2 half =
                box.yaw == 0.0f ? glm::vec2(box.size.x, box.size.z) * 0.5f
                                : glm::vec2(glm::length(glm::vec2(box.size.x, box.size.z)) * 0.5f);
            lo = glm::min(lo, glm::vec2(box.position.x, box.position.z) - half);
            hi = glm::max(hi, glm::vec2(box.position.x, box.position.z) + half);
        }
    }
    lo -= 2.0f;
    hi += 2.0f;
    PlanPicture picture;
    const glm::vec2 extent = hi - lo;
    // A map of 100 by 60 m with its margin could take 16 pixels per metre, is held to 8, and comes
    // out 800 by 480. At 400 m long the scale falls to 4.
    picture.pixelsPerMetre = std::min(
        kMaxPixelsPerMetre, static_cast<float>(kLargestSide) / std::max(extent.x, extent.y));
    picture.width = std::max(1, static_cast<int>(std::ceil(extent.x * picture.pixelsPerMetre)));
    picture.height = std::max(1, static_cast<int>(std::ceil(extent.y * picture.pixelsPerMetre)));
    picture.origin = {lo.x, hi.y};
    // Filling with 255 makes every pixel opaque; the loop below then paints the background colour.
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 255);
    Canvas canvas(picture);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            canvas.Blend(x, y, {24, 26, 30}, 1.0f);
        }
    }

    // Ground first, lowest first, so a raised floor covers the slab under it.
    std::vector<const data::MapBox*> floors, blocks;
    for (const data::MapBox& box : map.boxes) {
        (box.walkable ? floors : blocks).push_back(&box);
    }
    const auto top = [](const data::MapBox* b) { return b->position.y + b->size.y * 0.5f; };
    const auto lowerFirst = [&](const data::MapBox* a, const data::MapBox* b) {
        return top(a) < top(b);
    };
    // Stable, so boxes with equal tops keep the map's order and the same map always gives the same
    // picture.
    std::stable_sort(floors.begin(), floors.end(), lowerFirst);
    std::stable_sort(blocks.begin(), blocks.end(), lowerFirst);
    for (const data::MapBox* box : floors) {
        // Higher floors are lighter: a top at 0 gives 0.75, one at 5 m gives 1.05.
        const float shade = std::clamp(0.75f + top(box) * 0.06f, 0.5f, 1.2f);
        canvas.Footprint({box->position.x, box->position.z}, {box->size.x, box->size.z}, box->yaw,
                         [&](int x, int y, bool edge) {
                             canvas.Blend(x, y, Rgb(96, 100, 96) * (edge ? 0.7f : shade), 1.0f);
                         });
    }
    // After the floors, so the green tints them, and before the blocks, so walls stay in their own
    // colours.
    DrawNavMesh(canvas, picture, mesh);
    for (const data::MapBox* box : blocks) {
        const Rgb fill = HeightColour(top(box));
        const Rgb outline = box->tag == "NotSpawnArea" ? Rgb(255, 255, 255) : fill * 0.45f;
        canvas.Footprint(
            {box->position.x, box->position.z}, {box->size.x, box->size.z}, box->yaw,
            [&](int x, int y, bool edge) { canvas.Blend(x, y, edge ? outline : fill, 1.0f); });
    }

    const glm::vec2 zone(map.captureZonePosition.x, map.captureZonePosition.z);
    const glm::vec2 zoneSize(map.captureZoneSize.x, map.captureZoneSize.z);
    // The zone has no yaw. Its faint fill keeps what lies beneath readable while the frame is
    // solid.
    canvas.Footprint(zone, zoneSize, 0.0f, [&](int x, int y, bool edge) {
        canvas.Blend(x, y, {255, 220, 40}, edge ? 1.0f : 0.18f);
    });
    // Heat tints everything so far but comes before the markers, which stay clear on top.
    DrawHeat(canvas, picture, heat);

    const auto ground = [](const glm::vec3& p) { return glm::vec2(p.x, p.z); };
    for (const data::PlayerStart& start : map.playerStarts) {
        const float yaw = glm::radians(start.yaw);
        const glm::vec2 at = ground(start.position);
        // A yaw of 0 points up the picture and 90 points right. The disc drawn next hides the
        // first 0.8 m, leaving the tick outside it.
        canvas.Line(at, at + 2.2f * glm::vec2(std::sin(yaw), std::cos(yaw)), {255, 255, 255});
        canvas.Disc(at, 0.8f, {235, 235, 235}, {40, 40, 40});
    }
    canvas.Disc(ground(map.fullSpawn), 1.0f, {250, 250, 250}, {30, 30, 30});
    canvas.Disc(ground(map.centerPoint), 0.6f, {20, 20, 20}, {250, 250, 250});
    canvas.Disc(ground(map.t1Spawn), 1.6f, {50, 110, 240}, {255, 255, 255});
    canvas.Disc(ground(map.t2Spawn), 1.6f, {230, 60, 50}, {255, 255, 255});
    return picture;
}

// Appends to `heat`, so several matches add up. Entries ahead of a malformed one have already been
// added when the error comes back; RunMapView gives up at the first error and draws nothing from
// them.
std::optional<std::string> ReadHeat(const std::filesystem::path& file, int map, MapHeat& heat) {
    std::ifstream in(file);
    if (!in) {
        return file.string() + ": cannot be read";
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return file.string() + ": is not a headless match's JSON";
    }
    // Each key is checked with contains before it is read, because looking up a missing key in a
    // const JSON object is not allowed.
    if (!json.contains("map") || !json["map"].is_number_integer() || json["map"] != map) {
        return file.string() + ": is a match on map " +
               (json.contains("map") ? json["map"].dump() : std::string("(none)")) +
               ", not on map " + std::to_string(map);
    }
    if (!json.contains("flow") || !json["flow"].contains("killPlaces") ||
        !json["flow"]["killPlaces"].is_array()) {
        return file.string() +
               ": has no \"flow\" section with \"killPlaces\" (run the match with --json --flow)";
    }
    const auto point = [](const nlohmann::json& p) -> std::optional<glm::vec2> {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            return std::nullopt;
        }
        return glm::vec2(p[0].get<float>(), p[1].get<float>());
    };
    const nlohmann::json& places = json["flow"]["killPlaces"];
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto killer =
            places[i].contains("killer") ? point(places[i]["killer"]) : std::nullopt;
        const auto victim =
            places[i].contains("victim") ? point(places[i]["victim"]) : std::nullopt;
        if (!killer || !victim) {
            return file.string() + ": flow.killPlaces[" + std::to_string(i) +
                   "] needs \"killer\" and \"victim\" as [x, z]";
        }
        // Both lists grow together, so the same index in each belongs to the same kill.
        heat.kills.push_back(*killer);
        heat.deaths.push_back(*victim);
    }
    return std::nullopt;
}

int RunMapView(int index, const std::string& pictureFile,
               const std::vector<std::string>& heatFiles) {
    // Heat files are read first, so a bad one ends the run before the map is loaded and built.
    MapHeat heat;
    for (const std::string& file : heatFiles) {
        if (std::optional<std::string> error = ReadHeat(file, index, heat)) {
            std::fprintf(stderr, "skirmish: --heat %s\n", error->c_str());
            return 2;
        }
    }
    try {
        const data::MapDefinition map = data::LoadMap(index);
        engine::Engine engine;
        data::BuildMap(engine.CreateLiveScene("map view"), map);
        // The mesh is looked up only after BuildMap has run, and the engine stays alive in this
        // block while the plan is drawn from it.
        const engine::NavMesh* mesh = engine::NavMesh::Of(engine);
        if (!mesh) {
            std::fprintf(stderr, "skirmish: --map-view %d: the map built no navigation mesh\n",
                         index);
            return 2;
        }
        const PlanPicture picture = DrawMapPlan(map, *mesh, heat);
        // The PNG is collected in memory, piece by piece, so a failed encoding leaves an existing
        // picture file untouched.
        std::string png;
        const auto append = [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        };
        if (!stbi_write_png_to_func(append, &png, picture.width, picture.height, 4,
                                    picture.rgba.data(), picture.width * 4)) {
            std::fprintf(stderr, "skirmish: --map-view: cannot encode the picture\n");
            return 2;
        }
        // An empty string from ReplaceFile means success; otherwise it holds the reason.
        if (std::string failure = engine::ReplaceFile(pictureFile, png); !failure.empty()) {
            std::fprintf(stderr, "skirmish: --map-view: %s\n", failure.c_str());
            return 2;
        }
        std::printf("map view: %s (%dx%d, map %d \"%s\", %zu kills marked)\n", pictureFile.c_str(),
                    picture.width, picture.height, index, map.name.c_str(), heat.kills.size());
        return 0;
    } catch (const data::DataError& e) {
        std::fprintf(stderr, "skirmish: --map-view: %s\n", e.what());
        return 2;
    }
}

}  // namespace skirmish
