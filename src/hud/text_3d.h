#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
class Text;
}

// A short-lived label in the world (a damage number, a score gained) taken from the object
// pool. Each spawn shows its text turned to the main camera and hides the label again after
// timeTodeactivate seconds of game time, which hands it back to the pool.
class Text3D : public engine::Component {
public:
    engine::Ref<engine::Text> tm;  // the text drawn in the world
    float timeTodeactivate = 0.1f;
    // Who showed the label last: a body that adds later hits to its number checks the label is
    // still its own, since the pool hands labels round.
    const void* owner = nullptr;

    // Shows `s`. A label spawned again while still showing starts its display time afresh.
    void OnSpawn(std::string s);

private:
    engine::Routine HideAfter(float seconds);

    engine::RoutineHandle hide_;
    bool warnedMissingText_ = false;
};

}  // namespace skirmish
