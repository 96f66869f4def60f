#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/scene_draw/surface_textures.h"

namespace skirmish::engine {
namespace {

constexpr int kSize = 64;

struct Texture {
    std::vector<std::uint8_t> texels;
    int Channel(int x, int y, int c) const {
        return texels
            [(static_cast<std::size_t>((y + kSize) % kSize) * kSize + (x + kSize) % kSize) * 4 + c];
    }
    // The largest step in one channel (colour or tint) between texel (x, y) and its neighbour
    // (x + dx, y + dy).
    double Step(int x, int y, int dx, int dy) const {
        int step = 0;
        for (int c = 0; c < 4; ++c) {
            step = std::max(step, std::abs(Channel(x, y, c) - Channel(x + dx, y + dy, c)));
        }
        return step;
    }
};

Texture Make(SurfaceMaterial m) {
    return {GenerateSurfaceTexture(m, kSize)};
}

class EveryMaterial : public ::testing::TestWithParam<int> {};

// Repeated along a wall, the last column meets the first: that step must look like some step
// between neighbouring columns inside the picture (rows alike), or every repeat would show a seam.
TEST_P(EveryMaterial, TilesWithoutASeamAndKeepsTheAuthoredColourOnAverage) {
    const SurfaceMaterial material = static_cast<SurfaceMaterial>(GetParam());
    const Texture t = Make(material);
    // The mean step across the line between column (row) `at` and the next one.
    const auto line = [&](int at, bool columns) {
        double sum = 0.0;
        for (int i = 0; i < kSize; ++i) {
            sum += columns ? t.Step(at, i, 1, 0) : t.Step(i, at, 0, 1);
        }
        return sum / kSize;
    };
    for (bool columns : {true, false}) {
        double largestInside = 0.0;
        for (int at = 0; at < kSize - 1; ++at) {
            largestInside = std::max(largestInside, line(at, columns));
        }
        EXPECT_LE(line(kSize - 1, columns), largestInside)
            << SurfaceMaterialName(material) << (columns ? " columns" : " rows");
    }

    double mean = 0.0;
    for (std::size_t i = 0; i < t.texels.size(); i += 4) {
        mean += (t.texels[i] + t.texels[i + 1] + t.texels[i + 2]) / 3.0;
    }
    mean /= static_cast<double>(kSize * kSize) * 255.0;
    EXPECT_NEAR(mean, 0.8, 0.08) << SurfaceMaterialName(material);
    EXPECT_EQ(GenerateSurfaceTexture(material, kSize), t.texels) << "the same every time";
}

INSTANTIATE_TEST_SUITE_P(Materials, EveryMaterial, ::testing::Range(0, kSurfaceMaterialCount),
                         [](const auto& info) {
                             return std::string(
                                 SurfaceMaterialName(static_cast<SurfaceMaterial>(info.param)));
                         });

TEST(SurfaceTextures, EachMaterialHasItsOwnPatternAndPlainHasNone) {
    const Texture plain = Make(SurfaceMaterial::Plain);
    for (std::size_t i = 0; i < plain.texels.size(); i += 4) {
        ASSERT_EQ(plain.texels[i], 204);  // 0.8: the authored colour after the renderer's 1.25
        ASSERT_EQ(plain.texels[i + 3], 255);
    }
    for (int a = 1; a < kSurfaceMaterialCount; ++a) {
        const Texture ta = Make(static_cast<SurfaceMaterial>(a));
        EXPECT_NE(ta.texels, plain.texels) << a;
        for (int b = a + 1; b < kSurfaceMaterialCount; ++b) {
            EXPECT_NE(ta.texels, Make(static_cast<SurfaceMaterial>(b)).texels) << a << " " << b;
        }
    }
    // Mortar keeps its own colour on a painted wall: some texels take little of the tint.
    const Texture brick = Make(SurfaceMaterial::Brick);
    int mortar = 0;
    for (std::size_t i = 3; i < brick.texels.size(); i += 4) {
        mortar += brick.texels[i] < 64 ? 1 : 0;
    }
    EXPECT_GT(mortar, kSize * kSize / 20);
    EXPECT_LT(mortar, kSize * kSize / 3);
}

TEST(SurfaceTextures, SizesThatCannotTileAreRefused) {
    for (int size : {0, 4, 100, 512}) {
        EXPECT_THROW(GenerateSurfaceTexture(SurfaceMaterial::Brick, size), std::invalid_argument)
            << size;
    }
}

TEST(SurfaceMaterials, NamesReadBackAndUnknownOnesAreNotGuessed) {
    for (int m = 0; m < kSurfaceMaterialCount; ++m) {
        const auto material = static_cast<SurfaceMaterial>(m);
        EXPECT_EQ(SurfaceMaterialFromName(SurfaceMaterialName(material)), material);
        EXPECT_GT(SurfaceTileMetres(material), 0.0f);
    }
    EXPECT_FALSE(SurfaceMaterialFromName("Brick"));
    EXPECT_FALSE(SurfaceMaterialFromName(""));
}

}  // namespace
}  // namespace skirmish::engine
