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

namespace skirmish::engine {
namespace {

constexpr glm::ivec2 kSize{160, 120};

// One offscreen window and renderer for the whole run (SDL allows one GL window per process
// here); every test builds its own engine and scene.
struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

Gl& Shared() {
    static Gl gl = [] {
        Gl g;
        WindowOptions options;
        options.size = kSize;
        options.offscreen = true;
        std::string error;
        g.window = Window::Open(options, error);
        if (!g.window) {
            ADD_FAILURE() << "no offscreen GL window (are Mesa's drivers installed?): " << error;
            return g;
        }
        g.renderer = std::make_unique<Renderer>(*g.window);
        return g;
    }();
    return gl;
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    // x from the left, y from the top.
    glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * size.x + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    int Count(bool (*match)(glm::ivec3)) const {
        int n = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                n += match(At(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
};

bool Reddish(glm::ivec3 c) {
    return c.r > 120 && c.g < 70 && c.b < 70;
}
bool Bright(glm::ivec3 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        eye = scene.CreateObject("Eye");
        eye->SetTag(Camera::kMainCameraTag);
        eye->transform().SetPosition({0.0f, 1.5f, 0.0f});
        camera = eye->AddComponent<Camera>();
        GameObject* sun = scene.CreateObject("Sun");
        sun->transform().LookAt({0.3f, -1.0f, 0.5f});
        sun->AddComponent<Light>();
    }
    GameObject* Box(const std::string& name, glm::vec3 at, glm::vec3 size, Color color,
                    int layer = 0) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<MeshRenderer>(PrimitiveShape::Box, size, color);
        return o;
    }
    Picture Render() {
        Gl& gl = Shared();
        if (!gl.renderer) {
            return {std::vector<std::uint8_t>(kSize.x * kSize.y * 4), kSize};
        }
        gl.renderer->Render(engine, kSize);
        return {ReadPixels(kSize), kSize};
    }

    Engine engine;
    Scene& scene = engine.CreateLiveScene("render");
    GameObject* eye = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderTest, SkyAboveTheHorizonAndTheFloorBelowIt) {
    Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, {0.45f, 0.42f, 0.35f, 1.0f});
    const Picture p = Render();
    const glm::ivec3 sky = p.At(80, 5), floor = p.At(80, 115);
    EXPECT_GT(sky.b, sky.r + 30) << "sky " << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(floor.r, floor.b) << "floor " << floor.r << " " << floor.g << " " << floor.b;
    EXPECT_GT(floor.r + floor.g + floor.b, 150) << "the floor is lit";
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
