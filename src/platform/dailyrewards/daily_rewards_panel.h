#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {

class DailyRewardsKit;

// The daily-rewards kit's own panel: a tile a day (claimed, due now, still to come), the claim
// button, and a line saying when the next reward comes or why a claim failed. The scene lays the
// widgets out; this component keeps them up to date with the kit.
class DailyRewardsPanel : public Component {
public:
    struct DayTile {
        Ref<Image> back;
        Ref<Image> icon;
        Ref<Text> name;
        Ref<Text> state;  // "CLAIMED", "TODAY" or the day's number
    };

    static constexpr InstancePolicy instancePolicy = InstancePolicy::LastCreatedWins;
    static Ref<DailyRewardsPanel>& instance();

    Ref<DailyRewardsKit> kit;
    Ref<GameObject> panel;
    std::vector<DayTile> tiles;  // tile i shows day i + 1
    Ref<Button> claimButton;
    Ref<Text> status;
    // Raised when the panel opens, on a claim and when it closes: the game plays its button
    // sound there.
    Event<> onButtonSound;

    void Awake() override;
    void Update() override;

    void ShowPanel();
    void HidePanel();
    void Claim();
    void Refresh();

private:
    std::string refusal_;
};

}  // namespace skirmish::engine
