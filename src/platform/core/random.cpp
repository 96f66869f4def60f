#include "platform/core/random.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/engine.h"

namespace skirmish::engine {

void RandomGenerator::Seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

namespace {

// Coordinates of the unit ball are drawn on a grid of 2^23 steps per unit: fine enough for any
// spread or scatter, and small enough that a squared length is exact in 64-bit integers and a
// coordinate exact in a float.
constexpr std::int64_t kUnitSteps = std::int64_t{1} << 23;
constexpr std::uint32_t kGridPoints = 2 * kUnitSteps + 1;  // -2^23 ... 2^23
// Directions need a point away from the centre: squared length at least 2^-20 of a unit.
constexpr std::int64_t kMinimumDirectionLength2 = (kUnitSteps * kUnitSteps) >> 20;

}  // namespace

std::uint32_t RandomGenerator::Below(std::uint32_t count) {
    if (count == 0) {
        return 0;
    }
    // The largest multiple of count that fits in 2^32: raw numbers at or above it would favour
    // the low results, so they are drawn again.
    constexpr std::uint64_t kRawCount = std::uint64_t{1} << 32;
    const std::uint64_t accepted = kRawCount - kRawCount % count;
    for (;;) {
        const std::uint64_t raw = Raw();
        if (raw < accepted) {
            return static_cast<std::uint32_t>(raw % count);
        }
    }
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto count = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Below(count));
}

float RandomGenerator::Value() {
    // 2^24 + 1 evenly spaced values so that both 0 and 1 can come out exactly.
    constexpr std::uint32_t kSteps = 1u << 24;
    return static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
}

float RandomGenerator::Range(float min, float max) {
    if (max < min) {
        std::swap(min, max);
    }
    // One rounding per statement: a compiler may fuse an expression's multiply and add into one
    // instruction on some targets, which would change the last bit there and not here.
    const float span = max - min;
    const float offset = span * Value();
    const float value = min + offset;
    return std::clamp(value, min, max);
}

namespace {

// A grid coordinate in [-2^23, 2^23].
std::int64_t GridCoordinate(RandomGenerator& random) {
    return static_cast<std::int64_t>(random.Below(kGridPoints)) - kUnitSteps;
}

float GridToUnit(std::int64_t k) {
    return static_cast<float>(k) / static_cast<float>(kUnitSteps);
}

}  // namespace

glm::vec3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const std::int64_t x = GridCoordinate(*this);
        const std::int64_t y = GridCoordinate(*this);
        const std::int64_t z = GridCoordinate(*this);
        if (x * x + y * y + z * z <= kUnitSteps * kUnitSteps) {
            return {GridToUnit(x), GridToUnit(y), GridToUnit(z)};
        }
    }
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const std::int64_t x = GridCoordinate(*this);
        const std::int64_t y = GridCoordinate(*this);
        if (x * x + y * y <= kUnitSteps * kUnitSteps) {
            return {GridToUnit(x), GridToUnit(y)};
        }
    }
}

glm::vec3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const std::int64_t x = GridCoordinate(*this);
        const std::int64_t y = GridCoordinate(*this);
        const std::int64_t z = GridCoordinate(*this);
        const std::int64_t length2 = x * x + y * y + z * z;
        if (length2 > kUnitSteps * kUnitSteps || length2 < kMinimumDirectionLength2) {
            continue;
        }
        // The squared length is exact in a double, and sqrt and division are correctly rounded.
        const double length = std::sqrt(static_cast<double>(length2));
        return {static_cast<float>(static_cast<double>(x) / length),
                static_cast<float>(static_cast<double>(y) / length),
                static_cast<float>(static_cast<double>(z) / length)};
    }
}

std::uint32_t CosmeticSeed(std::uint32_t runSeed) {
    // The golden-ratio constant flips about half of the bits, whatever the seed.
    return runSeed ^ 0x9E3779B9u;
}

RandomGenerator& CurrentMainStream() {
    return Engine::Current().random();
}
RandomGenerator& CurrentCosmeticStream() {
    return Engine::Current().cosmeticRandom();
}

void Random::InitState(std::uint32_t seed) {
    CurrentMainStream().Seed(seed);
    CurrentCosmeticStream().Seed(CosmeticSeed(seed));
}

}  // namespace skirmish::engine
