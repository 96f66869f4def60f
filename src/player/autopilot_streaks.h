#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Engine;
class InputEvents;
}  // namespace engine

class TestPosition;

// The autopilot's use of the score streaks, from what the screen shows: a streak button whose
// bar is full is pressed (the turret only with an enemy in sight, so it has something to
// shoot), and while the overhead view of a strike is up it touches the view where its enemy
// stands, or the middle of the view without one. The nuclear button does nothing, so it is
// left alone. Presses go through the HUD buttons' input names, as a touch on them would.
class AutopilotStreaks {
public:
    float pressInterval = 1.0f;  // seconds between looks at the streak bars

    // One poll of the autopilot: `enemy` is where the enemy it is after stands, when it sees
    // one. Presses are released at the next poll.
    void Poll(engine::Engine& engine, double now, const glm::vec3* enemy,
              engine::InputEvents& events);

    // Lets go of whatever it pressed or touched.
    void Release(engine::InputEvents& events);

    int pressed() const { return pressed_; }

private:
    bool PickOnOverheadView(engine::Engine& engine, double now, const glm::vec3* enemy,
                            engine::InputEvents& events);

    static constexpr int kTouchId = 7;  // a finger of its own, apart from the look's
    // The strike picker, found once: searching the scene for it at every poll cost more than
    // the rest of the autopilot. Looked for again (at most once a second) while there is none.
    engine::Ref<TestPosition> picker_;
    double nextPickerSearch_ = 0.0;
    double nextPress_ = 0.0;
    std::vector<std::string> held_;
    bool touching_ = false;
    int pressed_ = 0;
};

}  // namespace skirmish
