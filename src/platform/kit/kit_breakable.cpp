/*
 * Wears a prop down with each hit until it gives way to its debris.
 */
#include "platform/kit/kit_breakable.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace skirmish::engine {

void KitBreakable::ApplyDamage(float amount) {
    if (broken_ || !(amount > 0.0f)) {
        return;
    }
    hitPoints -= amount;
    if (hitPoints > 0.0f) {
        return;
    }
    // Set before the listeners run, so damage they cause here cannot break it twice.
    broken_ = true;
    broken.Invoke();
    if (debris) {
        Instantiate(debris, transform().position(), transform().rotation());
    }
    Destroy(&gameObject());
}

}  // namespace skirmish::engine
