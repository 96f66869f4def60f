#pragma once

#include <cstdint>

namespace skirmish::engine {

// The clocks of one engine. Scaled time drives gameplay and physics; unscaled (real) time keeps
// going while the game is paused with timeScale 0. Clocks are doubles so that long matches do
// not drift; compare them with a small tolerance (kTimeEpsilon), never exactly.
struct TimeState {
    double time = 0.0;               // scaled clock at the start of this frame
    double unscaledTime = 0.0;       // real clock
    double deltaTime = 0.0;          // scaled length of this frame
    double unscaledDeltaTime = 0.0;  // real length of this frame
    double fixedDeltaTime = 0.02;    // scaled length of one physics step
    double fixedTime = 0.0;          // scaled clock of the last physics step
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;  // a longer frame is cut so physics cannot spiral
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

inline constexpr double kTimeEpsilon = 1e-7;

// Read-only access to the current engine's clocks, in the spelling game code expects.
class Time {
public:
    static float deltaTime();  // fixedDeltaTime while a physics step runs
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static std::int64_t frameCount();
};

}  // namespace skirmish::engine
