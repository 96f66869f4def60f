/*
 * Checks the geometry that BuildWorldEffects makes from line and sprite components for a given
 * camera. Each test places one object in the live scene, builds a fresh list and looks at its
 * corners, which are in world space. The camera's layer mask and the number of points decide
 * whether a line is drawn at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene_draw/draw_list.h"
#include "platform/scene_draw/font_atlas.h"
#include "platform/scene_draw/line_renderer.h"
#include "platform/scene_draw/sprite_renderer.h"
#include "platform/scene_draw/world_effects.h"

namespace skirmish::engine {
namespace {

class WorldEffectsTest : public ::testing::Test {
protected:
    WorldEffectsTest() {
        std::string error;
        font = FontAtlas::Load(FontAtlas::DefaultFontFile(), error);
        EXPECT_TRUE(font) << error;
        GameObject* eye = scene.CreateObject("Eye");
        eye->transform().SetPosition({0.0f, 0.0f, -5.0f});
        // Turned so that facing the camera differs from facing along a world axis. A sprite left
        // unturned would give a dot product of about cos 30° = 0.87 in the billboard test and fail
        // it.
        eye->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        camera = eye->AddComponent<Camera>();
    }
    DrawList Build() {
        DrawList list;
        BuildWorldEffects(engine, *font, *camera, list);
        return list;
    }

    // Declared first because the scene's initialiser needs it.
    Engine engine;
    Scene& scene = engine.CreateLiveScene("fx");
    std::unique_ptr<FontAtlas> font;
    Camera* camera = nullptr;
};

TEST_F(WorldEffectsTest, ATracerIsARibbonAlongItsPointsThatTheMaskCanHide) {
    GameObject* o = scene.CreateObject("Tracer");
    o->SetLayer(4);
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 20.0f}});
    line->startWidth = line->endWidth = 0.1f;
    const DrawList list = Build();
    // Two points make one segment, drawn as a single quad.
    ASSERT_EQ(list.vertices().size(), 4u);
    // The width is split about the line, 0.05 to either side; the bound of 0.06 leaves 0.01 of
    // slack.
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_NEAR(v.position.y, 1.0f, 0.06f);  // across the line, no wider than its width
    }
    line->positions.resize(1);
    EXPECT_TRUE(Build().empty()) << "one point is no line";
    // Both points are put back so that only the mask can account for the empty list below.
    line->SetPositions({{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 20.0f}});
    camera->cullingMask = ~(1u << 4);
    EXPECT_TRUE(Build().empty());
}

TEST_F(WorldEffectsTest, ABillboardSpriteFacesTheCamera) {
    GameObject* o = scene.CreateObject("Marker");
    o->transform().SetPosition({0.0f, 2.0f, 3.0f});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->billboard = true;
    sprite->size = {0.5f, 0.5f};
    const DrawList list = Build();
    ASSERT_EQ(list.vertices().size(), 4u);
    const glm::vec3 a = list.vertices()[0].position, b = list.vertices()[1].position,
                    c = list.vertices()[2].position;
    // The first three corners span the sprite's plane. The sign of the normal depends on the
    // winding, so the check takes the absolute value and accepts either side.
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    EXPECT_NEAR(std::abs(glm::dot(normal, camera->transform().forward())), 1.0f, 1e-4f);
    // Corners 0 and 1 share a side, so they lie one size apart; the diagonal would be about 0.707.
    EXPECT_NEAR(glm::distance(a, b), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace skirmish::engine
