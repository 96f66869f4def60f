#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

class K_PlayerStats;
class miniProfileDisplay;

// The free-for-all leaders' podium: card i shows the combatant in place i of the rules' latest
// ranking (FreeForAll::OnTopPositions, heard while this is enabled). Cards beyond the
// combatants stay hidden instead of showing nobody.
class FreeForAllPodium : public engine::Component {
public:
    std::vector<engine::Ref<miniProfileDisplay>> top;  // podium cards, best first

    void OnEnable() override;
    void OnDisable() override;

    // `ranking`: every combatant's record, most kills first.
    void Show(const std::vector<K_PlayerStats*>& ranking);

private:
    engine::Subscription rankingSub_;
};

}  // namespace skirmish
