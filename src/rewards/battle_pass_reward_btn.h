#pragma once

#include "data/item_catalogue.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class BattlePassManager;

enum class BattlePassRewardState { UNCLAIMED_AVAILABLE = 0, UNAVAILABLE = 1, CLAIMED = 2 };

// One tier's reward on a track of the battle pass: its icon and amount, and which of the claim
// control, the lock and the claimed mark shows.
class BattlePassRewardBtn : public engine::Component {
public:
    engine::Ref<engine::Text> rewardAmountText;
    engine::Ref<engine::GameObject> _claimed;
    engine::Ref<engine::GameObject> _locked;
    engine::Ref<engine::GameObject> _claimBtn;
    engine::Ref<engine::GameObject> _rewardAmountObj;
    engine::Ref<engine::Component> _Selected;  // the outline lit on the selected tier
    engine::Ref<engine::Image> imageReward;
    int id = 0;
    lastUnlockedItem reward;
    engine::Ref<BattlePassManager> battlePassManager;
    bool isfreeReward = true;

    void Start() override { Initialize(); }
    void Initialize();
    void RefreshUi(BattlePassRewardState state);
    void OnClaimBtn();
    void OnSelectReward();
};

}  // namespace skirmish
