#include "platform/core/random.h"

#include <utility>

#include "platform/core/engine.h"

namespace skirmish::engine {

void RandomGenerator::Seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(engine_));
}

float RandomGenerator::Value() {
    // 2^24 + 1 evenly spaced values so that both 0 and 1 can come out exactly.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    return static_cast<float>(dist(engine_)) / static_cast<float>(kSteps);
}

float RandomGenerator::Range(float min, float max) {
    if (max < min) {
        std::swap(min, max);
    }
    return min + (max - min) * Value();
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        const float len2 = glm::dot(p, p);
        if (len2 > 1e-6f) {
            return p / std::sqrt(len2);
        }
    }
}

void Random::InitState(std::uint32_t seed) {
    Engine::Current().random().Seed(seed);
}
int Random::Range(int min, int max) {
    return Engine::Current().random().Range(min, max);
}
float Random::Range(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
float Random::value() {
    return Engine::Current().random().Value();
}
glm::vec3 Random::insideUnitSphere() {
    return Engine::Current().random().InsideUnitSphere();
}
glm::vec2 Random::insideUnitCircle() {
    return Engine::Current().random().InsideUnitCircle();
}
glm::vec3 Random::onUnitSphere() {
    return Engine::Current().random().OnUnitSphere();
}

}  // namespace skirmish::engine
