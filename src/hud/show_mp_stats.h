#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The profile screen's lifetime MP statistics. Reads the stored counters each time it is shown.
class showMpStats : public engine::Component {
public:
    engine::Ref<engine::Text> _totalMatches;
    engine::Ref<engine::Text> _totalWins;
    engine::Ref<engine::Text> _totalHeadShots;
    engine::Ref<engine::Text> _totalKills;
    engine::Ref<engine::Text> _KDtext;
    engine::Ref<engine::Text> _winStreak;

    void OnEnable() override;

    // Kills per death with two decimals ("3.50"); no deaths yet counts as one, so the ratio is
    // then the kill count.
    static std::string KdText(int kills, int deaths);
};

}  // namespace skirmish
