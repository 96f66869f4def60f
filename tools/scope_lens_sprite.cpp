#include "scope_lens_sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <stb/stb_image_write.h>

namespace {

constexpr int kSize = 512;
constexpr int kSamples = 4;  // per axis, for smooth edges

struct Rgba {
    float r, g, b, a;
};

// The colour of one point of the lens, in units of the picture's half size (0 at the centre).
Rgba LensAt(float x, float y) {
    const float d = std::hypot(x, y);
    constexpr float kWindow = 0.94f;  // the glass's radius
    if (d > kWindow) {
        return {0, 0, 0, 1};
    }
    // A darkening towards the rim, as a real tube vignettes.
    const float rim = std::clamp((d - 0.72f) / (kWindow - 0.72f), 0.0f, 1.0f);
    Rgba c{0.0f, 0.02f, 0.05f, rim * rim * 0.85f};
    // The reticle: hairlines across the middle, thicker posts towards the rim, a dot in the
    // centre and mil marks along both lines.
    const float ax = std::abs(x), ay = std::abs(y);
    const float hair = 0.0035f, post = 0.014f;
    const bool line = (ay < hair && ax < kWindow) || (ax < hair && ay < kWindow);
    const bool posts = (ay < post && ax > 0.45f) || (ax < post && y > 0.45f);
    bool marks = false;
    for (int m = 1; m <= 4; ++m) {
        const float at = 0.08f * m;
        marks |= std::abs(ax - at) < 0.006f && ay < 0.025f;
        marks |= std::abs(ay - at) < 0.006f && ax < 0.025f;
    }
    const bool dot = d < 0.008f;
    if (line || posts || marks || dot) {
        c = {0, 0, 0, 1};
    }
    return c;
}

}  // namespace

bool WriteScopeLens(const std::filesystem::path& dir) {
    std::vector<unsigned char> px(static_cast<std::size_t>(kSize * kSize * 4));
    for (int py = 0; py < kSize; ++py) {
        for (int pxl = 0; pxl < kSize; ++pxl) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = ((pxl + (sx + 0.5f) / kSamples) / kSize) * 2.0f - 1.0f;
                    const float y = ((py + (sy + 0.5f) / kSamples) / kSize) * 2.0f - 1.0f;
                    const Rgba c = LensAt(x, y);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const float n = kSamples * kSamples;
            const auto byte = [](float v) {
                return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            unsigned char* o = &px[static_cast<std::size_t>((py * kSize + pxl) * 4)];
            o[0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
            o[1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
            o[2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
            o[3] = byte(sum.a / n);
        }
    }
    const std::filesystem::path file = dir / "scope_lens.png";
    return stbi_write_png(file.string().c_str(), kSize, kSize, 4, px.data(), kSize * 4) != 0;
}
