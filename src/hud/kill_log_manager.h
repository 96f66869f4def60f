#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object_template.h"

namespace skirmish {

class K_PlayerStats;

// The kill feed. Each kill adds one line (made from killLogObject) under this component's own
// object, whose layout stacks the lines; every line removes itself a few seconds after its kill.
// The hub enables it only in the MP modes.
class killLogManager : public engine::Component {
public:
    engine::ObjectTemplate killLogObject;  // one feed line; must carry a killLogUi

    void OnEnable() override;
    void OnDisable() override;

    // Kill listener: r1 the killer's record, r2 the victim's; either may be absent.
    void OnNewKill(K_PlayerStats* r1, K_PlayerStats* r2);

private:
    engine::Subscription killSub_;
};

}  // namespace skirmish
