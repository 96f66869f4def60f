/*
 * Runs a small seeded world without a window and reports what happened. Walkers roam between
 * random points while a pauser stops the game clock once, halfway through, and the loop ticks the
 * engine until game time reaches the limit. The components count straight into the result through
 * pointers, so it is declared before the engine and outlives it.
 */
#include "scenes/runtime_demo.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/routine/routine.h"

namespace skirmish {
namespace {

using engine::Routine;

// Walks between random waypoints, resting a random while at each.
class Walker : public engine::Component {
public:
    // Shared by all walkers; must be set before the first lap ends.
    int* laps = nullptr;
    void Start() override { StartRoutine(Patrol()); }

private:
    // Only picks targets and waits; Update does the walking. One lap is four stops.
    Routine Patrol() {
        for (;;) {
            for (int stop = 0; stop < 4; ++stop) {
                target_ = glm::vec3(engine::Random::Range(-40.0f, 40.0f), 0.0f,
                                    engine::Random::Range(-40.0f, 40.0f));
                co_await engine::WaitUntil([this] { return Arrived(); });
                co_await engine::WaitForSeconds(engine::Random::Range(0.2f, 1.0f));
            }
            ++*laps;
        }
    }
    bool Arrived() const { return glm::distance(transform().position(), target_) < 0.1f; }
    void Update() override {
        const glm::vec3 to = target_ - transform().position();
        const float step = 6.0f * engine::Time::deltaTime();
        // Snapping to the target prevents overshooting and keeps normalize from ever getting a
        // zero vector. While paused the step is 0, so the walker stands still.
        transform().SetPosition(
            glm::length(to) <= step ? target_ : transform().position() + glm::normalize(to) * step);
    }
    glm::vec3 target_{0.0f};
};

// Pauses the game clock for one real second in the middle of the run, as a pause menu would.
class Pauser : public engine::Component {
public:
    double pauseAt = 0.0;
    int* pausedFrames = nullptr;
    void Start() override { StartRoutine(PauseOnce()); }
    void Update() override {
        // Updates go on while the clock is stopped, which makes these frames countable.
        if (engine::Time::timeScale() == 0.0f) {
            ++*pausedFrames;
        }
    }

private:
    Routine PauseOnce() {
        co_await engine::WaitForSeconds(static_cast<float>(pauseAt));
        engine::Time::SetTimeScale(0.0f);
        // Must be real time: a scaled wait would never end at time scale 0.
        co_await engine::WaitForSecondsRealtime(1.0f);
        engine::Time::SetTimeScale(1.0f);
    }
};

}  // namespace

RuntimeDemoResult RunRuntimeDemo(std::uint32_t seed, double gameSeconds) {
    RuntimeDemoResult result;
    engine::Engine engine(engine::EngineConfig{.seed = seed});
    engine.CreateLiveScene("demo");

    const engine::ObjectTemplate walker{"walker", [&result](engine::GameObject& root) {
                                            root.AddComponent<Walker>()->laps = &result.laps;
                                        }};
    for (int i = 0; i < 8; ++i) {
        engine::Instantiate(walker, glm::vec3(static_cast<float>(i), 0, 0), glm::quat(1, 0, 0, 0));
    }
    // A short-lived object, to show deferred destroys along the way.
    engine::Destroy(engine::Instantiate(walker), 2.0f);
    auto* pauser = engine.CreateObject("pauser")->AddComponent<Pauser>();
    pauser->pauseAt = gameSeconds / 2.0;
    pauser->pausedFrames = &result.pausedFrames;

    // The epsilon avoids an extra tick when rounding leaves the clock just short. Paused ticks add
    // frames but no game time.
    while (engine.time().time + engine::kTimeEpsilon < gameSeconds) {
        engine.Tick();
    }
    result.frames = engine.time().frameCount;
    result.gameSeconds = engine.time().time;
    return result;
}

}  // namespace skirmish
