#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object_template.h"

namespace skirmish::engine {

// A prop that shots and blasts can break (a crate, a pane). When its hit points run out it
// breaks once: it tells its listeners, leaves its debris behind and is removed.
class KitBreakable : public Component {
public:
    float hitPoints = 50.0f;
    ObjectTemplate debris;  // placed where the prop stood when it breaks; none = nothing left
    Event<> broken;         // raised once, before the prop is removed

    bool isBroken() const { return broken_; }

    // Takes `amount` hit points. Amounts that are not positive and hits on a broken prop are
    // ignored.
    void ApplyDamage(float amount);

private:
    bool broken_ = false;
};

}  // namespace skirmish::engine
