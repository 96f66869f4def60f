/*
 * Draws small scenes offscreen and checks sky, occlusion, culling layers, viewports, HUD text and
 * the mini-map by the pixels that come out. A typical test renders once to prove that something is
 * visible, changes one setting, and renders again, so that a count of zero can be put down to that
 * change. Widget rectangles are measured from the bottom left but picture rows from the top, so
 * rows are flipped before the two are compared. The mini-map tests draw through Frame, which ticks
 * the engine first, because the map camera is placed during the tick.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "hud/mini_map.h"
#include "hud/mini_map_camera.h"
#include "hud/mini_map_marker.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/physics/physics_layers.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene_draw/light.h"
#include "platform/scene_draw/mesh_renderer.h"
#include "platform/scene_draw/sprite_renderer.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "render/render_fixture.h"
#include "scenes/map_view.h"

namespace skirmish::engine {
namespace {

TEST_F(RenderTest, SkyAboveTheHorizonAndTheFloorBelowIt) {
    Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, {0.45f, 0.42f, 0.35f, 1.0f});
    const Picture p = Render();
    // The picture is 160 by 120, so these are two points in its middle column, one near the top
    // edge and one near the bottom.
    const glm::ivec3 sky = p.At(80, 5), floor = p.At(80, 115);
    EXPECT_GT(sky.b, sky.r + 30) << "sky " << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(floor.r, floor.b) << "floor " << floor.r << " " << floor.g << " " << floor.b;
    EXPECT_GT(floor.r + floor.g + floor.b, 150) << "the floor is lit";
}

TEST(MapRenderTest, MapZeroHasSkyAboveTheHorizonAndFloorBelowIt) {
    // Uses an engine of its own instead of the fixture's, so the camera and the light have to come
    // from the map's own scene.
    Engine engine;
    BuildMapView(engine.CreateLiveScene("map"), 0);
    Gl& gl = Shared();
    ASSERT_TRUE(gl.renderer);
    gl.renderer->Render(engine, kSize);
    const Picture p{ReadPixels(kSize), kSize};
    int sky = 0, floor = 0;
    for (int x = 0; x < kSize.x; ++x) {
        const glm::ivec3 top = p.At(x, 2), bottom = p.At(x, kSize.y - 3);
        // Each column votes once for sky and once for floor. More than 144 of the 160 columns must
        // agree, so up to 15 may be taken by something standing in the sampled row.
        sky += top.b > top.r + 30 ? 1 : 0;
        floor += bottom.b < bottom.r + 10 && bottom.r + bottom.g + bottom.b > 150 ? 1 : 0;
    }
    EXPECT_GT(sky, kSize.x * 9 / 10);
    EXPECT_GT(floor, kSize.x * 9 / 10);
}

TEST_F(RenderTest, AShapeInFrontShowsItsColourAndOneBehindAWallDoesNot) {
    GameObject* soldier = scene.CreateObject("Soldier");
    soldier->transform().SetPosition({0.0f, 1.0f, 8.0f});
    soldier->AddComponent<MeshRenderer>(PrimitiveShape::Capsule, glm::vec3(1.0f, 2.0f, 1.0f),
                                        Color{0.9f, 0.1f, 0.1f, 1.0f});
    // Proves that the capsule is in view before the wall goes up. The wall stands at half the
    // capsule's distance, so its 6 by 3 m hide about 12 by 6 m there, far more than the capsule's
    // size.
    EXPECT_GT(Render().Count(Reddish), 60);
    Box("Wall", {0.0f, 1.5f, 4.0f}, {6.0f, 3.0f, 0.3f}, colors::gray);
    EXPECT_EQ(Render().Count(Reddish), 0);
}

// The first-person weapon stays in view with the player's face against a wall: it is drawn
// over the world, not sunk into the wall's face.
TEST_F(RenderTest, AShapeDrawnOverTheWorldShowsThroughAWallInFrontOfIt) {
    // The wall fills z from 0.3 to 0.5. The gun below is 0.6 long around z 0.6, so it runs from
    // 0.3 to 0.9: it starts level with the wall's near face and no part of it stands in front.
    Box("Wall", {0.0f, 1.5f, 0.4f}, {6.0f, 6.0f, 0.2f}, {0.5f, 0.5f, 0.55f, 1.0f});
    GameObject* gun = scene.CreateObject("Gun");
    gun->transform().SetPosition({0.1f, 1.35f, 0.6f});  // reaching from the wall's face into it
    auto* model = gun->AddComponent<MeshRenderer>(PrimitiveShape::Box, glm::vec3(0.1f, 0.1f, 0.6f),
                                                  Color{0.9f, 0.1f, 0.1f, 1.0f});
    // The wall's face is only 0.3 m from the eye, so the near plane has to be closer than that for
    // the wall to be drawn at all.
    camera->nearClipPlane = 0.03f;
    EXPECT_EQ(Render().Count(Reddish), 0) << "sunk into the wall without the flag";
    model->overWorld = true;
    EXPECT_GT(Render().Count(Reddish), 200);
}

TEST_F(RenderTest, ACullingMaskHidesItsLayer) {
    // A mesh, a flat picture and a label: each drawn by its own pass, each on the culled layer.
    constexpr Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
    Box("Marker", {-1.5f, 1.5f, 5.0f}, glm::vec3(1.0f), kRed, 9);
    GameObject* picture = scene.CreateObject("Picture");
    picture->SetLayer(9);
    picture->transform().SetPosition({1.5f, 1.5f, 5.0f});
    picture->AddComponent<SpriteRenderer>()->color = kRed;
    GameObject* label = scene.CreateObject("Label");
    label->SetLayer(9);
    label->transform().SetPosition({0.0f, 2.8f, 5.0f});
    auto* text = label->AddComponent<Text>();
    text->text = "XXXX";
    text->fontSize = 60;
    text->color = kRed;
    const auto leftMiddleTop = [](const Picture& p) {
        glm::ivec3 n(0);
        for (int y = 0; y < p.size.y; ++y) {
            for (int x = 0; x < p.size.x; ++x) {
                if (Reddish(p.At(x, y))) {
                    // Sorts red pixels by place: rows 0 to 47 count for the label, and below them
                    // the left half counts for the box and the right half for the flat picture. So
                    // (80, 20) adds to n[2], (40, 60) to n[0] and (100, 60) to n[1].
                    n[y < p.size.y * 2 / 5 ? 2 : x < p.size.x / 2 ? 0 : 1] += 1;
                }
            }
        }
        return n;
    };
    const glm::ivec3 shown = leftMiddleTop(Render());
    // All three must be seen first, each by its own count, or the zero at the end could hide a
    // pass that never drew anything.
    ASSERT_GT(shown[0], 50) << "the box";
    ASSERT_GT(shown[1], 50) << "the picture";
    ASSERT_GT(shown[2], 10) << "the label";
    // Clears bit 9 alone, so the camera goes on drawing every other layer.
    camera->cullingMask = ~(1u << 9);
    EXPECT_EQ(Render().Count(Reddish), 0);
}

TEST_F(RenderTest, ACameraDrawsOnlyInsideItsViewport) {
    Box("Marker", {0.0f, 1.5f, 5.0f}, glm::vec3(1.5f), {0.9f, 0.1f, 0.1f, 1.0f});
    camera->rect = {0.5f, 0.5f, 0.5f, 0.5f};  // the top right quarter
    const Picture p = Render();
    EXPECT_GT(p.Count(Reddish), 20);
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            // The viewport covers columns 80 to 159 and, since rows count from the top, rows 0 to
            // 59. Everything else must be exactly black: not even the sky may spill over.
            if (x < kSize.x / 2 || y >= kSize.y / 2) {
                ASSERT_EQ(p.At(x, y), glm::ivec3(0)) << x << "," << y;
            }
        }
    }

    // Half off the screen's left edge: the view keeps its place and scale, so the box ahead
    // stands at the viewport's middle, the screen's edge, cut in half.
    camera->rect = {-0.25f, 0.0f, 0.5f, 1.0f};
    const Picture cut = Render();
    int n = 0, sumX = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            if (Reddish(cut.At(x, y))) {
                ++n;
                sumX += x;
            }
            // A viewport from -0.25 with width 0.5 runs from column -40 to 39, so nothing may be
            // drawn from column 40 on.
            if (x >= kSize.x / 4) {
                ASSERT_EQ(cut.At(x, y), glm::ivec3(0)) << x << "," << y;
            }
        }
    }
    // Also guards the division below. Had the view been squeezed into the 40 visible columns, the
    // box would centre near column 20 and miss the limit of 10.
    ASSERT_GT(n, 10);
    EXPECT_LT(sumX / n, 10) << "the box's visible half hugs the screen's edge";
}

TEST_F(RenderTest, TheHudClockIsDrawnWhereItsWidgetSays) {
    // With a plain black background in place of the sky, any bright pixel can be taken as part of
    // the text.
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = colors::black;
    GameObject* canvas = scene.CreateObject("Hud");
    canvas->AddComponent<Canvas>();
    GameObject* clock = scene.CreateObject("Clock", &canvas->transform());
    auto* rect = clock->AddComponent<UiRect>();
    // Anchor and pivot are both the top right corner, so the widget's own corner sits in the
    // corner of the canvas.
    rect->anchor = {1.0f, 1.0f};
    rect->pivot = {1.0f, 1.0f};
    rect->size = {300.0f, 120.0f};
    auto* text = clock->AddComponent<Text>();
    text->text = "04:59";
    text->fontSize = 90;
    text->alignment = Text::Align::Center;
    const Picture p = Render();
    const glm::vec4 where = *ScreenRectOf(*text, kSize);  // from the bottom left
    int inside = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            if (!Bright(p.At(x, y))) {
                continue;
            }
            // Flips the row to count from the bottom as the rectangle does: row 0 becomes 119 and
            // row 119 becomes 0. The test that follows leaves one pixel of slack on each side.
            const float fromBottom = static_cast<float>(kSize.y - 1 - y);
            const bool in = x >= where.x - 1 && x <= where.z + 1 && fromBottom >= where.y - 1 &&
                            fromBottom <= where.w + 1;
            ASSERT_TRUE(in) << "text pixel at " << x << "," << y << " outside its widget";
            ++inside;
        }
    }
    EXPECT_GT(inside, 30);
    // The group sits on the canvas, not on the clock, so this also shows that its alpha reaches
    // the text below it.
    canvas->AddComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(Render().Count(Bright), 0);
}

// The mini-map as the HUD builds it, on a small screen: a green ground with a blue building, the
// map camera over a walker in the middle of it, and the map widget in the top-left corner.
class MiniMapRenderTest : public RenderTest {
protected:
    static constexpr Color kTeamRed{0.9f, 0.1f, 0.1f, 1.0f};

    MiniMapRenderTest() {
        // Keeps the engine's idea of the screen equal to the size that Render draws and
        // ScreenRectOf is asked about.
        Screen::SetResolution(kSize.x, kSize.y);
        Box("Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, {0.2f, 0.65f, 0.2f, 1.0f});
        Box("Building", {6.0f, 2.0f, 6.0f}, {6.0f, 4.0f, 6.0f}, {0.2f, 0.3f, 0.9f, 1.0f});
        walker = scene.CreateObject("Walker");
        GameObject* mapEye = scene.CreateObject("MapCamera");
        mapCamera = mapEye->AddComponent<Camera>();
        // The map camera sees the markers' layer and the player's camera leaves it out, so a
        // marker can reach the picture only through the map.
        mapCamera->cullingMask =
            LayerMask::GetMask({layers::kProps, skirmish::MiniMapMarker::kLayer});
        mapEye->AddComponent<skirmish::MiniMapCamera>()->target = walker;
        camera->cullingMask = skirmish::WithoutMapMarkers();
        GameObject* canvas = scene.CreateObject("Hud");
        // The reference height equals the picture's height of 120, so one canvas unit is one pixel
        // and the widget sizes below read as pixels.
        canvas->AddComponent<Canvas>()->referenceHeight = static_cast<float>(kSize.y);
        small = MapWidget(*canvas, {0.0f, 1.0f}, {34.0f, -34.0f}, {60.0f, 60.0f});
        big = MapWidget(*canvas, {0.5f, 0.5f}, {10.0f, -10.0f}, {100.0f, 80.0f});
        big->gameObject().SetActive(false);
    }

    skirmish::MiniMap* MapWidget(GameObject& canvas, glm::vec2 anchor, glm::vec2 at,
                                 glm::vec2 size) {
        GameObject* o = scene.CreateObject("Map", &canvas.transform());
        auto* rect = o->AddComponent<UiRect>();
        rect->anchor = anchor;
        rect->anchoredPosition = at;
        rect->size = size;
        auto* map = o->AddComponent<skirmish::MiniMap>();
        // Both widgets share this one camera, so it can fill only one of them at a time.
        map->_cam = mapCamera;
        return map;
    }

    Picture Frame() {
        engine.Tick();  // the map camera follows its walker and takes its widget's corner
        return Render();
    }

    // Pixels matching `match` inside the widget's rectangle and outside it.
    static glm::ivec2 InsideOutside(const Picture& p, const Component& widget,
                                    bool (*match)(glm::ivec3)) {
        const glm::vec4 r = *ScreenRectOf(widget, kSize);  // from the bottom left
        glm::ivec2 n(0);
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = 0; x < kSize.x; ++x) {
                const float fromBottom = static_cast<float>(kSize.y - 1 - y);
                // The upper bounds are left out so that edge pixels are not counted twice: a
                // widget from 4 to 64 owns pixels 4 to 63, which is 60 of them, in step with Area.
                const bool inside = x >= r.x && x < r.z && fromBottom >= r.y && fromBottom < r.w;
                n[inside ? 0 : 1] += match(p.At(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
    static int Area(const Component& widget) {
        const glm::vec4 r = *ScreenRectOf(widget, kSize);
        return static_cast<int>((r.z - r.x) * (r.w - r.y));
    }

    GameObject* walker = nullptr;
    Camera* mapCamera = nullptr;
    skirmish::MiniMap* small = nullptr;
    skirmish::MiniMap* big = nullptr;
};

// Compares the channels with each other instead of with fixed levels, so the ground matches over a
// range of brightness as long as green leads by more than 40.
bool Grassy(glm::ivec3 c) {
    return c.g > c.r + 40 && c.g > c.b + 40;
}
bool Bluish(glm::ivec3 c) {
    return c.b > c.r + 60 && c.b > c.g + 40;
}

TEST_F(MiniMapRenderTest, TheMapLandsInsideTheWidgetThatShowsIt) {
    eye->SetActive(false);  // no other view: whatever the map camera leaks shows up
    struct Case {
        const char* name;
        bool bigOpen;
    };
    for (const Case& c : {Case{"the small map", false}, Case{"the big map open", true},
                          Case{"the big map closed again", false}}) {
        // The small widget stays active all along. Opening the big one must therefore take the
        // camera away from it, and closing the big one must give it back.
        big->gameObject().SetActive(c.bigOpen);
        const skirmish::MiniMap& shown = c.bigOpen ? *big : *small;
        const Picture p = Frame();
        const glm::ivec2 ground = InsideOutside(p, shown, Grassy);
        // Half is enough, since the building covers part of the ground: a 60 by 60 widget has an
        // area of 3600 and needs more than 1800 green pixels.
        EXPECT_GT(ground[0], Area(shown) / 2) << c.name << ": the ground fills the map";
        EXPECT_EQ(ground[1], 0) << c.name << ": nothing of the map outside its widget";
        EXPECT_GT(InsideOutside(p, shown, Bluish)[0], 0) << c.name << ": the building";
    }
    // The building stands north-east of the walker: up and right on the map while the walker
    // faces north, down and left once it faces south.
    const auto blueCentre = [this] {
        const Picture p = Frame();
        glm::vec2 sum(0.0f);
        int n = 0;
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = 0; x < kSize.x; ++x) {
                if (Bluish(p.At(x, y))) {
                    sum += glm::vec2(x, y);
                    ++n;
                }
            }
        }
        // With no blue pixel the answer is (-1, -1), up and left of the map's middle. The north
        // check then fails on x and the south check on y, so a missing building cannot pass.
        return n > 0 ? sum / static_cast<float>(n) : glm::vec2(-1.0f);
    };
    const glm::vec4 r = *ScreenRectOf(*small, kSize);
    // For example, a widget from 56 to 116 above the bottom has its middle at 86, which is row 119
    // - 86 = 33.
    const glm::vec2 middle{(r.x + r.z) * 0.5f, kSize.y - 1 - (r.y + r.w) * 0.5f};  // from the top
    // Rows grow downwards, so up and right means a positive x and a negative y.
    const glm::vec2 north = blueCentre() - middle;
    EXPECT_GT(north.x, 3.0f);
    EXPECT_LT(north.y, -3.0f);
    // Only the walker turns. The building changes sides because the map camera turns with its
    // target on the next tick.
    walker->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    const glm::vec2 south = blueCentre() - middle;
    EXPECT_LT(south.x, -3.0f);
    EXPECT_GT(south.y, 3.0f);

    small->gameObject().SetActive(false);  // the HUD hidden: the map camera draws nothing
    EXPECT_EQ(Frame().Count(Grassy), 0);
}

TEST_F(MiniMapRenderTest, AMarkerShowsInItsTeamColourOnTheMapButNotInThePlayersView) {
    // A bot ahead of the player; the player looks up at where its marker floats.
    GameObject* bot = scene.CreateObject("Bot");
    bot->transform().SetPosition({0.0f, 0.0f, 8.0f});
    auto* marker =
        scene.CreateObject("MapMarker", &bot->transform())->AddComponent<skirmish::MiniMapMarker>();
    marker->color = kTeamRed;
    marker->size = 8.0f;  // a clear dot on so small a screen
    eye->transform().LookAt({0.0f, skirmish::MiniMapMarker::kAltitude, 8.0f});
    // Lets the player's camera see markers for one frame, to prove that it is aimed at this one.
    // Without that, the later zero could just mean that it looks elsewhere.
    camera->cullingMask = LayerMask::kEverything;
    glm::ivec2 red = InsideOutside(Frame(), *small, Reddish);
    ASSERT_GT(red[1], 20) << "a camera that draws every layer sees the marker";
    camera->cullingMask = skirmish::WithoutMapMarkers();
    // Outside the widget only the player's camera draws, so red[1] speaks for its view and red[0]
    // for the map.
    red = InsideOutside(Frame(), *small, Reddish);
    EXPECT_GT(red[0], 4) << "the marker on the map";
    EXPECT_EQ(red[1], 0) << "the marker in the player's view";
    marker->gameObject().SetActive(false);  // its bot died
    EXPECT_EQ(Frame().Count(Reddish), 0);
}

}  // namespace
}  // namespace skirmish::engine
