/*
 * Draws one reward button and passes its clicks on. Initialize fills in what stays fixed, the icon
 * and amount, while RefreshUi switches the parts that follow the claim state. The button decides
 * nothing itself: claims and selections go to the manager, which calls RefreshUi back with the new
 * state.
 */
#include "rewards/battle_pass_reward_btn.h"

#include "platform/core/game_object.h"
#include "rewards/battle_pass_manager.h"

namespace skirmish {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(shown);
    }
}
}  // namespace

void BattlePassRewardBtn::Initialize() {
    // The number is written for any reward, but its holder shows only for the kind "other".
    Show(_rewardAmountObj, reward._itemtype == unlockeditemtype::other);
    if (rewardAmountText) {
        rewardAmountText->text = std::to_string(reward._value);
    }
    if (imageReward) {
        imageReward->sprite = reward._sp;
    }
}

// Each state sets all three objects, so any state can follow any other without leftovers.
void BattlePassRewardBtn::RefreshUi(BattlePassRewardState state) {
    switch (state) {
        case BattlePassRewardState::CLAIMED:
            Show(_claimed, true);
            Show(_locked, false);
            Show(_claimBtn, false);
            break;
        case BattlePassRewardState::UNAVAILABLE:
            Show(_claimed, false);
            Show(_locked, true);
            Show(_claimBtn, false);
            break;
        case BattlePassRewardState::UNCLAIMED_AVAILABLE:
            Show(_claimed, false);
            Show(_locked, false);
            Show(_claimBtn, true);
            break;
    }
}

void BattlePassRewardBtn::OnClaimBtn() {
    if (BattlePassManager* m = battlePassManager.get()) {
        m->ClaimReward(*this);
    }
}

void BattlePassRewardBtn::OnSelectReward() {
    if (BattlePassManager* m = battlePassManager.get()) {
        m->SelectReward(id, isfreeReward);
    }
}

}  // namespace skirmish
