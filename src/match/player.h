#pragma once

#include "platform/core/component.h"

namespace skirmish {

// Marks the player's own object so that it can be found among the combatants. No behaviour.
class Player : public engine::Component {};

}  // namespace skirmish
