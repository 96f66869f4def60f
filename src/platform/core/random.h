#pragma once

#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace skirmish::engine {

// The one seeded generator of a run: every random draw of the game goes through it, so a seed
// replays a match exactly. Integer ranges exclude the upper bound; float ranges include both.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) { Seed(seed); }

    void Seed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

    // [min, max); returns min when max <= min.
    int Range(int min, int max);
    // [min, max], both ends reachable; the bounds may come in either order.
    float Range(float min, float max);
    // [0, 1], both ends reachable.
    float Value();
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();
    glm::vec3 OnUnitSphere();

private:
    std::uint32_t seed_ = 0;
    std::mt19937 engine_;
};

// The current engine's generator, in the spelling game code expects.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();
    static glm::vec3 onUnitSphere();
};

}  // namespace skirmish::engine
