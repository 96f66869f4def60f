#pragma once

#include <deque>
#include <string>
#include <vector>

#include "data/granted_items.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"
#include "rewards/battle_pass_reward_btn.h"

namespace skirmish {

class ItemVisualizer;
class LevelInfo;

// The battle pass: a free and a premium track of rewards, one per tier, opened by the player's
// level (at level L tiers 0 .. L - 1). Free rewards of open tiers can be claimed at any time,
// premium ones once the premium pass is bought with gems. A claim stores its tier's claimed key
// and the reward in one grant, so no claim pays twice, whatever stops the game in between.
class BattlePassManager : public engine::Component {
public:
    static constexpr int kPremiumPassGems = 300;

    BattlePassRewards _freeRewards;
    engine::ObjectTemplate _freeRewardPrefab;
    engine::Ref<engine::GameObject> _freeRewardsContainer;
    BattlePassRewards _premiumRewards;
    engine::ObjectTemplate _premiumRewardPrefab;
    engine::Ref<engine::GameObject> _premiumRewardsContainer;
    engine::Ref<engine::Image> _selectedItemImage;
    engine::Ref<engine::Text> _selectedItemText;
    engine::Ref<engine::Text> _currentTireText;
    engine::Ref<engine::Image> _tierFillbar;
    std::vector<engine::Ref<engine::Image>> _tierMarkers;
    engine::Color _normalColor{0.35f, 0.37f, 0.42f, 1.0f};
    engine::Color _highLightColor{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Ref<engine::GameObject> _claimAllBtn;
    engine::Ref<engine::GameObject> _UpgradeBattlePassBtn, _UpgradeBattlePassPanel;
    engine::Ref<engine::GameObject> _AboutBattlePassPanel;
    engine::Ref<engine::GameObject> _noGemsNotice;
    std::vector<engine::Ref<BattlePassRewardBtn>> _freeBpBtns, _premiumBpBtns;
    engine::Ref<LevelInfo> _levelinfo;
    engine::Ref<engine::ScrollRect> _sc;
    engine::Ref<ItemVisualizer> _visualizer;
    engine::Ref<engine::GameObject> _panel;
    int currentLevel = 1;
    bool hasPremiumPass = false;

    void Start() override;
    void UpdateBattlePassUI();
    void SelectReward(int id, bool isFree);
    void LoadSelectedItem(const lastUnlockedItem& item);
    void initReward(BattlePassRewardBtn& button);
    void ClaimReward(BattlePassRewardBtn& button);
    void OnCalimAllBtn();
    std::deque<lastUnlockedItem> ClaimAllRewards();
    void OnUpgradeBattlePassBtn();
    // Buys the premium pass for kPremiumPassGems; refused (with the notice) when short of gems.
    void UnlockPremiumBattlePass();
    void OnOpenBattlePassDetails();
    void OnCloseBattlePassDetails();
    void OpenBattlePass();
    void CloseBattlePass();

    // "01", "09", "10", "123".
    static std::string TierLabel(int level);
    // The claimed key of a tier ("FreeBpReward3", "PremiumBpReward0").
    static std::string ClaimKey(bool isFree, int tier);
    // Only 1 marks a tier claimed or the pass owned; any other stored value reads as not, with a
    // warning naming the key (claiming then stores 1, so it still pays once).
    static bool IsClaimed(bool isFree, int tier);
    static bool ReadPremiumPass();
    // The level a display would show for the stored experience.
    static int StoredLevel();
    // Where the fill bar stands once tier `tier` is reached, of a track of `tiers`.
    static float TierFill(int tier, int tiers);
    bool opened() const { return animationDone_; }

private:
    engine::Routine InitUI();
    engine::Routine loadRewardsAnim();
    void UpdateSpawnBtn(engine::GameObject& object, int i, bool isFree);
    bool Claimable(const BattlePassRewardBtn& button) const;
    void FollowFill(float fill);
    void Present(std::deque<lastUnlockedItem> queue);

    bool animationDone_ = false;
    engine::RoutineHandle animation_;
};

}  // namespace skirmish
