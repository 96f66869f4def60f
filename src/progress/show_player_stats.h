#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The campaign statistics panel: six stored counters, read each time the panel opens.
class showPlayerStats : public engine::Component {
public:
    engine::Ref<engine::Text> _totalMatches;
    engine::Ref<engine::Text> _totalKills;
    engine::Ref<engine::Text> _totalHeadShots;
    engine::Ref<engine::Text> _levelsCleared;
    engine::Ref<engine::Text> _grenadesThrown;
    engine::Ref<engine::Text> _healingDone;

    void OnEnable() override;
};

}  // namespace skirmish
