#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/scene_draw/graphics_quality.h"
#include "render_fixture.h"

namespace skirmish::engine {
namespace {

// A floor with a roof over it in the sun (its shadow falls on the floor ahead) and a
// red wall 60 m off, seen at each quality level.
// The floor in the roof's shade: grey lit by the ambient light alone, far darker than the floor
// in the sun (the roof's own underside is out of the lower half of the picture).
bool ShadedFloor(glm::ivec3 c) {
    return c.r > 50 && c.r < 100 && std::abs(c.r - c.g) < 10 && std::abs(c.r - c.b) < 16;
}

TEST_F(RenderTest, EachQualityLevelDrawsAVisiblyDifferentPicture) {
    Box("Floor", {0.0f, -0.5f, 30.0f}, {60.0f, 1.0f, 80.0f}, colors::gray);
    Box("Roof", {0.0f, 3.0f, 6.0f}, {8.0f, 0.3f, 3.0f}, colors::gray);
    Box("FarWall", {0.0f, 4.0f, 60.0f}, {14.0f, 8.0f, 1.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f});
    eye->transform().LookAt({0.0f, 0.0f, 12.0f});
    Picture pictures[GraphicsQuality::kLevels];
    for (int q = 0; q < GraphicsQuality::kLevels; ++q) {
        engine.Facility<GraphicsQuality>().SetLevel(q);
        pictures[q] = Render();
    }
    for (int a = 0; a < GraphicsQuality::kLevels; ++a) {
        for (int b = a + 1; b < GraphicsQuality::kLevels; ++b) {
            EXPECT_NE(pictures[a].rgba, pictures[b].rgba) << "levels " << a << " and " << b;
        }
    }
    // Low pulls the fog in: the far wall melts into it; medium still shows it red.
    EXPECT_GT(pictures[1].Count(Reddish), 30);
    EXPECT_EQ(pictures[0].Count(Reddish), 0);
    // High adds the sun's shadows: the roof's falls on the floor ahead, a patch of dark floor
    // that medium does not have (the floor's texture and darkened edges give both some).
    EXPECT_GT(pictures[2].Count(ShadedFloor), pictures[1].Count(ShadedFloor) + 500)
        << pictures[1].Count(ShadedFloor) << " dark floor pixels at medium";
}

}  // namespace
}  // namespace skirmish::engine
