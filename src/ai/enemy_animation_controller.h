#pragma once

#include "platform/core/component.h"

namespace skirmish {

// A marker the bot templates carry on their animated model; it has no behaviour of its own.
class EnemyAnimationController : public engine::Component {};

}  // namespace skirmish
