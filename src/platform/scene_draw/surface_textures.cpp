#include "platform/scene_draw/surface_textures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <stb/stb_perlin.h>
#include <glm/glm.hpp>

namespace skirmish::engine {

namespace {

// A texel's value before it is stored: colour around 0.8 and the share of the authored colour.
struct Texel {
    glm::vec3 rgb{0.8f};
    float tint = 1.0f;
};

// Perlin noise that repeats every unit in u and v: each octave wraps at its own frequency,
// which stb only allows at powers of two. About -1 to 1.
float TiledNoise(float u, float v, int frequency, int octaves, int seed) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves && frequency <= 256; ++o, frequency *= 2) {
        sum += amplitude * stb_perlin_noise3_seed(
                               u * static_cast<float>(frequency), v * static_cast<float>(frequency),
                               static_cast<float>(seed) * 7.31f, frequency, frequency, 0, seed);
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

// A repeatable value in 0-1 for a cell (a brick, a plank): the texture is the same every run.
float CellHash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

Texel Concrete(float u, float v) {
    const float cloud = TiledNoise(u, v, 4, 4, 1);
    const float grit = TiledNoise(u, v, 64, 2, 2);
    float shade = 0.8f + 0.07f * cloud + 0.05f * grit;
    // The seam between cast panels, and the two tie holes of the formwork on each panel.
    const float seam = std::min({u, 1.0f - u, v, 1.0f - v});
    if (seam < 0.006f) {
        shade *= 0.72f;
    }
    for (float hx : {0.25f, 0.75f}) {
        if (glm::length(glm::vec2(u - hx, v - 0.5f)) < 0.012f) {
            shade *= 0.6f;
        }
    }
    return {glm::vec3(shade), 1.0f};
}

Texel Brick(float u, float v) {
    constexpr int kCourses = 12, kAcross = 4;
    const float row = v * kCourses;
    const int course = static_cast<int>(row);
    // Every other course is laid half a brick along.
    const float col = u * kAcross + (course % 2 == 0 ? 0.0f : 0.5f);
    const int brick = static_cast<int>(std::floor(col)) % kAcross;
    const float inRow = row - static_cast<float>(course);
    const float inCol = col - std::floor(col);
    constexpr float kMortarRow = 0.09f, kMortarCol = 0.035f;
    const float rough = TiledNoise(u, v, 32, 2, 3);
    if (inRow < kMortarRow || inCol < kMortarCol) {
        return {glm::vec3(0.82f + 0.04f * rough, 0.8f + 0.04f * rough, 0.76f), 0.15f};
    }
    const float own = CellHash(brick, course, 4);
    const float shade = 0.7f + 0.2f * own + 0.06f * rough;
    return {glm::vec3(shade), 1.0f};
}

Texel Wood(float u, float v) {
    constexpr int kPlanks = 5;
    const float row = v * kPlanks;
    const int plank = std::min(static_cast<int>(row), kPlanks - 1);
    const float inPlank = row - static_cast<float>(plank);
    // Grain runs along the plank: noise stretched in u, with rings from a sine over it.
    const float grain = TiledNoise(u, v * 8.0f, 4, 3, 5 + plank);
    const float rings = 0.5f + 0.5f * std::sin((v * 40.0f + grain * 6.0f) * 3.14159265f);
    const float own = CellHash(plank, 0, 6);
    float shade = 0.7f + 0.12f * own + 0.1f * rings;
    if (inPlank < 0.05f || inPlank > 0.95f) {
        shade *= 0.55f;  // the gap between planks
    }
    // Nail heads near both ends of every plank.
    for (float nx : {0.06f, 0.94f}) {
        if (glm::length(glm::vec2((u - nx) * kPlanks, inPlank - 0.5f)) < 0.07f) {
            return {glm::vec3(0.45f), 0.0f};
        }
    }
    return {glm::vec3(shade), 1.0f};
}

Texel Metal(float u, float v) {
    // Corrugation: sixteen ridges across a sheet, lit from one side so they read as relief.
    const float ridge = std::sin(u * 16.0f * 2.0f * 3.14159265f);
    float shade = 0.8f + 0.1f * ridge;
    const float rust = TiledNoise(u, v, 4, 4, 7);
    const float streak = TiledNoise(u * 4.0f, v, 8, 2, 8);
    // Rust gathers in patches and runs down from them in narrow streaks.
    const float rustiness = std::clamp((rust + 0.5f * streak - 0.25f) * 2.5f, 0.0f, 1.0f);
    const glm::vec3 painted(shade);
    const glm::vec3 rusty = glm::vec3(0.62f, 0.4f, 0.26f) * (0.9f + 0.1f * ridge);
    return {glm::mix(painted, rusty, rustiness * 0.8f), 1.0f - 0.8f * rustiness};
}

Texel Ground(float u, float v) {
    const float patches = TiledNoise(u, v, 4, 4, 9);
    const float fine = TiledNoise(u, v, 64, 2, 10);
    const float tufts = TiledNoise(u, v, 16, 2, 13);
    // Worn patches of bare dirt where the patch noise is low; the authored colour (grass, sand,
    // snow) elsewhere, lighter and darker in tufts.
    const float dirt = std::clamp((-0.12f - patches) * 5.0f, 0.0f, 1.0f);
    const glm::vec3 cover(0.8f + 0.06f * patches + 0.07f * tufts + 0.05f * fine);
    const glm::vec3 soil = glm::vec3(0.42f, 0.35f, 0.27f) * (0.95f + 0.1f * fine);
    return {glm::mix(cover, soil, dirt * 0.75f), 1.0f - 0.75f * dirt};
}

Texel Stone(float u, float v) {
    const float body = TiledNoise(u, v, 8, 5, 11);
    const float cracks = std::abs(TiledNoise(u, v, 16, 2, 12));
    float shade = 0.8f + 0.12f * body;
    if (cracks < 0.03f) {
        shade *= 0.7f;
    }
    return {glm::vec3(shade), 1.0f};
}

Texel Sample(SurfaceMaterial material, float u, float v) {
    switch (material) {
        case SurfaceMaterial::Plain:
            return {glm::vec3(0.8f), 1.0f};
        case SurfaceMaterial::Concrete:
            return Concrete(u, v);
        case SurfaceMaterial::Brick:
            return Brick(u, v);
        case SurfaceMaterial::Wood:
            return Wood(u, v);
        case SurfaceMaterial::Metal:
            return Metal(u, v);
        case SurfaceMaterial::Ground:
            return Ground(u, v);
        case SurfaceMaterial::Stone:
            return Stone(u, v);
    }
    return {};
}

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::uint8_t> GenerateSurfaceTexture(SurfaceMaterial material, int size) {
    if (size < 8 || size > 256 || (size & (size - 1)) != 0) {
        throw std::invalid_argument("GenerateSurfaceTexture: size " + std::to_string(size) +
                                    " is not a power of two from 8 to 256");
    }
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres, v upwards so that courses and planks count from the bottom.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const Texel t = Sample(material, u, v);
            std::uint8_t* out = &texels[(static_cast<std::size_t>(y) * size + x) * 4];
            out[0] = Byte(t.rgb.r);
            out[1] = Byte(t.rgb.g);
            out[2] = Byte(t.rgb.b);
            out[3] = Byte(t.tint);
        }
    }
    return texels;
}

}  // namespace skirmish::engine
