#pragma once

#include "platform/core/component.h"

namespace skirmish {

// A placeholder a designer adds for a behaviour still to be written: it does nothing, so a
// scene that holds one plays exactly as without it.
class NewBehaviourScript : public engine::Component {};

}  // namespace skirmish
