/*
 * Draws a small scene offscreen and hands its pixels back, so that tests can judge a picture by
 * counting colours. The fixture's constructor puts a camera and a sun into a live scene, a test
 * adds its own objects, and Render draws the engine through the shared renderer and copies the
 * frame into a Picture. The window and renderer last for the whole run, while the engine and scene
 * are new for each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene_draw/light.h"
#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish::engine {

constexpr glm::ivec2 kSize{160, 120};

// One offscreen window and renderer for the whole run (SDL allows one GL window per process
// here); every test builds its own engine and scene.
struct Gl {
    std::unique_ptr<Window> window;
    // Built on the window, so it stands after it: members are destroyed in reverse order, the
    // renderer first.
    std::unique_ptr<Renderer> renderer;
};

inline Gl& Shared() {
    // Runs once. If the window fails to open, the failure is reported to the first caller alone,
    // and later callers just find a null renderer.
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
        // Rows follow each other, four bytes a pixel: in a picture 160 wide, (80, 5) starts at
        // byte (5 * 160 + 80) * 4 = 3520.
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

inline bool Reddish(glm::ivec3 c) {
    return c.r > 120 && c.g < 70 && c.b < 70;
}
inline bool Bright(glm::ivec3 c) {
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
        // A black picture of full size keeps At within its bounds.
        if (!gl.renderer) {
            return {std::vector<std::uint8_t>(kSize.x * kSize.y * 4), kSize};
        }
        gl.renderer->Render(engine, kSize);
        return {ReadPixels(kSize), kSize};
    }

    // Must stay above scene, whose initialiser uses it.
    Engine engine;
    Scene& scene = engine.CreateLiveScene("render");
    GameObject* eye = nullptr;
    Camera* camera = nullptr;
};

}  // namespace skirmish::engine
