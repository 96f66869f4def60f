#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene_draw/light.h"
#include "platform/scene_draw/mesh_renderer.h"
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
    const glm::ivec3 sky = p.At(80, 5), floor = p.At(80, 115);
    EXPECT_GT(sky.b, sky.r + 30) << "sky " << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(floor.r, floor.b) << "floor " << floor.r << " " << floor.g << " " << floor.b;
    EXPECT_GT(floor.r + floor.g + floor.b, 150) << "the floor is lit";
}

TEST(MapRenderTest, MapZeroHasSkyAboveTheHorizonAndFloorBelowIt) {
    Engine engine;
    BuildMapView(engine.CreateLiveScene("map"), 0);
    Gl& gl = Shared();
    ASSERT_TRUE(gl.renderer);
    gl.renderer->Render(engine, kSize);
    const Picture p{ReadPixels(kSize), kSize};
    int sky = 0, floor = 0;
    for (int x = 0; x < kSize.x; ++x) {
        const glm::ivec3 top = p.At(x, 2), bottom = p.At(x, kSize.y - 3);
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
    EXPECT_GT(Render().Count(Reddish), 60);
    Box("Wall", {0.0f, 1.5f, 4.0f}, {6.0f, 3.0f, 0.3f}, colors::gray);
    EXPECT_EQ(Render().Count(Reddish), 0);
}

TEST_F(RenderTest, ACullingMaskHidesItsLayer) {
    Box("Marker", {0.0f, 1.5f, 5.0f}, glm::vec3(1.5f), {0.9f, 0.1f, 0.1f, 1.0f}, 9);
    ASSERT_GT(Render().Count(Reddish), 100);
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
            if (x < kSize.x / 2 || y >= kSize.y / 2) {
                ASSERT_EQ(p.At(x, y), glm::ivec3(0)) << x << "," << y;
            }
        }
    }
}

TEST_F(RenderTest, TheHudClockIsDrawnWhereItsWidgetSays) {
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = colors::black;
    GameObject* canvas = scene.CreateObject("Hud");
    canvas->AddComponent<Canvas>();
    GameObject* clock = scene.CreateObject("Clock", &canvas->transform());
    auto* rect = clock->AddComponent<UiRect>();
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
            const float fromBottom = static_cast<float>(kSize.y - 1 - y);
            const bool in = x >= where.x - 1 && x <= where.z + 1 && fromBottom >= where.y - 1 &&
                            fromBottom <= where.w + 1;
            ASSERT_TRUE(in) << "text pixel at " << x << "," << y << " outside its widget";
            ++inside;
        }
    }
    EXPECT_GT(inside, 30);
    canvas->AddComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(Render().Count(Bright), 0);
}

}  // namespace
}  // namespace skirmish::engine
