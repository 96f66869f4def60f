#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/transform.h"
#include "render/render_fixture.h"

namespace skirmish::engine {
namespace {

int Luminance(glm::ivec3 c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}

// Seen from each of the four sides in turn, a grey box shows a different shade on each: two of
// its sides never face the sun, and they must still differ, or a box in shade reads as a flat
// cut-out.
TEST_F(RenderTest, EverySideOfABoxHasItsOwnShade) {
    Box("Crate", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {0.6f, 0.6f, 0.6f, 1.0f});
    const glm::vec3 sides[] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    std::vector<int> shades;
    for (const glm::vec3& side : sides) {
        eye->transform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f) + side * 5.0f);
        eye->transform().LookAt({0.0f, 1.0f, 0.0f});
        shades.push_back(Luminance(Render().At(kSize.x / 2, kSize.y / 2)));
    }
    for (std::size_t a = 0; a < shades.size(); ++a) {
        for (std::size_t b = a + 1; b < shades.size(); ++b) {
            EXPECT_GT(std::abs(shades[a] - shades[b]), 5)
                << "sides " << a << " and " << b << ": " << shades[a] << " and " << shades[b];
        }
    }
}

// A brick wall shows its courses and mortar in the wall's colour; the same wall in the plain
// material is one flat colour; both keep about the brightness of the authored colour.
TEST_F(RenderTest, AMaterialLaysItsPatternOverTheAuthoredColour) {
    GameObject* wall =
        Box("Wall", {0.0f, 1.5f, 3.0f}, {12.0f, 6.0f, 0.3f}, {0.7f, 0.3f, 0.2f, 1.0f});
    auto* renderer = wall->GetComponent<MeshRenderer>();
    const auto spread = [&](double& mean) {
        const Picture p = Render();
        double sum = 0.0, squares = 0.0;
        int n = 0;
        for (int y = kSize.y / 4; y < kSize.y * 3 / 4; ++y) {
            for (int x = kSize.x / 4; x < kSize.x * 3 / 4; ++x) {
                const double l = Luminance(p.At(x, y));
                sum += l;
                squares += l * l;
                ++n;
            }
        }
        mean = sum / n;
        return std::sqrt(squares / n - mean * mean);
    };
    double plainMean = 0.0, brickMean = 0.0;
    const double plain = spread(plainMean);
    renderer->material = SurfaceMaterial::Brick;
    const double brick = spread(brickMean);
    EXPECT_LT(plain, 3.0);
    EXPECT_GT(brick, 8.0);
    EXPECT_NEAR(brickMean, plainMean, plainMean * 0.15);
}

}  // namespace
}  // namespace skirmish::engine
