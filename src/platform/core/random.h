#pragma once

#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace skirmish::engine {

// A seeded generator. A run has two: the main stream, through which every draw that can change
// a match goes, so a seed replays a match exactly; and the cosmetic stream, for draws that only
// change what is seen or heard (a footstep's sound, a death cry, where a damage number floats).
// Presentation runs in one kind of run and not in another (a window draws, a headless match does
// not), so its draws must not move the main stream. Integer ranges exclude the upper bound;
// float ranges include both.
//
// Only the raw output of std::mt19937 is used: its sequence is fixed by the C++ standard, while
// the standard distributions are not (two standard libraries turn the same raw numbers into
// different draws). Every mapping below is our own, in integer arithmetic wherever it can be, so
// a seed replays the same match on any toolchain with IEEE floats:
// - Range(int): one raw 32-bit draw r, rejected and drawn again while r >= 2^32 - (2^32 mod n),
//   where n = max - min; the result is min + r mod n (unbiased).
// - Value(): an integer k in [0, 2^24] drawn as above, returned as k / 2^24 (exact in a float).
// - Range(float): min + (max - min) * Value(), each step rounded as a float, kept in [min, max].
// - InsideUnitSphere / InsideUnitCircle: each coordinate an integer k in [-2^23, 2^23] drawn as
//   above; the point is kept when the sum of the squared integers is at most 2^46 (an exact
//   integer test), else all of its coordinates are drawn again; it is returned as k / 2^23.
// - OnUnitSphere: an inside-unit-sphere point whose squared length is at least 2^-20 (so its
//   direction is well defined), divided by its length computed in double precision.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) { Seed(seed); }

    void Seed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

    // The generator's next raw 32-bit number.
    std::uint32_t Raw() { return static_cast<std::uint32_t>(engine_()); }
    // [0, count), unbiased; 0 when count is 0.
    std::uint32_t Below(std::uint32_t count);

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

// The cosmetic stream's seed for a run's seed: mixed, so that its draws are not the main
// stream's own sequence over again (a death cry would then echo the next aim's draw).
std::uint32_t CosmeticSeed(std::uint32_t runSeed);

// The current engine's two streams.
RandomGenerator& CurrentMainStream();
RandomGenerator& CurrentCosmeticStream();

// One of the current engine's streams, in the spelling game code expects.
template <RandomGenerator& (*Stream)()>
class RandomStream {
public:
    static int Range(int min, int max) { return Stream().Range(min, max); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static float value() { return Stream().Value(); }
    static glm::vec3 insideUnitSphere() { return Stream().InsideUnitSphere(); }
    static glm::vec2 insideUnitCircle() { return Stream().InsideUnitCircle(); }
    static glm::vec3 onUnitSphere() { return Stream().OnUnitSphere(); }
};

// The main stream: every draw that can change a match.
class Random : public RandomStream<&CurrentMainStream> {
public:
    // Seeds both of the current engine's streams, as a run's seed does.
    static void InitState(std::uint32_t seed);
};

// The cosmetic stream: only for draws that never change an outcome. Anything that reaches game
// state (a position, a timer, a choice a bot or the match acts on) draws from Random instead.
using CosmeticRandom = RandomStream<&CurrentCosmeticStream>;

}  // namespace skirmish::engine
