#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

class NPCSoldier;

// On the bot's sphere trigger (radius: the weapon's range; enabled only while the bot chases or
// patrols): an enemy that walks into it makes the bot open fire at once.
class NpcTargetTrigger : public engine::Component {
public:
    engine::Ref<NPCSoldier> _npc;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace skirmish
