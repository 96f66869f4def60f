#pragma once

#include "platform/core/component.h"

namespace skirmish {

// Marks the capture zone's object. The zone is found by its trigger's "zone" tag; this marker
// lets tools and bots find the zone object itself.
class DominationTrigger : public engine::Component {};

}  // namespace skirmish
