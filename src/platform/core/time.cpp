/*
 * Reads the current engine's TimeState anew on each call. While a physics step runs, deltaTime()
 * and the two scaled clocks switch to the fixed values; the unscaled ones do not.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace skirmish::engine {
namespace {
const TimeState& Now() {
    return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = Now();
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(Now().unscaledDeltaTime);
}
float Time::time() {
    // Narrowing costs precision as the clock grows: past 32768 seconds a float moves in steps of
    // about 0.004, so long runs need timeAsDouble().
    return static_cast<float>(Now().inFixedStep ? Now().fixedTime : Now().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Now().unscaledTime);
}
double Time::timeAsDouble() {
    return Now().inFixedStep ? Now().fixedTime : Now().time;
}
double Time::unscaledTimeAsDouble() {
    return Now().unscaledTime;
}
float Time::fixedDeltaTime() {
    return static_cast<float>(Now().fixedDeltaTime);
}
float Time::timeScale() {
    return static_cast<float>(Now().timeScale);
}
void Time::SetTimeScale(float scale) {
    // With 0 as the first argument, std::max also turns a NaN scale into 0.
    Engine::Current().time().timeScale = std::max(0.0f, scale);
}
std::int64_t Time::frameCount() {
    return Now().frameCount;
}

}  // namespace skirmish::engine
