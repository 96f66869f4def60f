#pragma once

#include <cstdint>
#include <string>

namespace skirmish {

struct RuntimeDemoResult {
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    int laps = 0;          // waypoint laps finished by all walkers together
    int pausedFrames = 0;  // frames run while the game clock was stopped
};

// A short headless run that exercises the runtime the game stands on: objects made from a
// template, components with their life cycle, timed routines in scaled and real time, a pause
// with time scale 0 and deferred destroys. It stands in for the windowed game until the game's
// own scenes exist, and shows that a seed replays a run exactly.
RuntimeDemoResult RunRuntimeDemo(std::uint32_t seed, double gameSeconds);

}  // namespace skirmish
