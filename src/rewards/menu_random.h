#pragma once

#include <cstdint>

#include "platform/core/random.h"

namespace skirmish {

namespace engine {
class Engine;
}

// The draws of the menus (the spin wheel's prize, its turns and its curve), an engine facility
// of its own: a match's main stream must stay exactly what a headless match of the same seed
// draws, and a spin in the menus before it must not move it. It starts seeded from the calendar
// clock, so the real clock gives every launch its own draws while a fixed clock (tests,
// screenshots with --clock) replays them; tests seed it directly.
class MenuRandom {
public:
    explicit MenuRandom(engine::Engine& owner);

    static engine::RandomGenerator& Current();
    static void Seed(std::uint32_t seed) { Current().Seed(seed); }

private:
    engine::RandomGenerator generator_;
};

}  // namespace skirmish
