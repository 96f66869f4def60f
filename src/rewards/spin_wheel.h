#pragma once

#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"
#include "progress/grant.h"
#include "rewards/kv_reward.h"

namespace skirmish {

// The wheel of fortune: its sectors are reward records, the prize is drawn by weight before the
// wheel turns, the turn follows one of its easing curves and stops exactly on the drawn sector,
// then the prize is shown.
//
// The drawn sector is stored with what the spin cost (the 100 coins of a paid spin, or the used
// free spin) in one grant, before the wheel turns; the prize is paid when the wheel stops, in
// one grant with the clearing of that record, and only then shown (the counters do not give the
// prize away mid-turn). A game stopped while the wheel turns finds the record when the wheel
// next starts and pays that prize then: every spin paid for is won once.
//
// The wheel lays sector i out clockwise from the pointer at the top, so that turning it
// (counter-clockwise) by anglePerItem x i brings sector i under the pointer: the turn always
// ends at randomTime full turns plus that angle, whatever angle it started from.
class SpinWheel : public engine::Component {
public:
    static constexpr int kSpinPrice = 100;  // coins a paid spin costs

    std::vector<KV_Reward> prize;                         // the sectors; index = sector
    std::vector<engine::AnimationCurve> animationCurves;  // 0 at time 0 rising to 1 at time 1
    bool spinning = false;
    float anglePerItem = 0.0f;                               // degrees per sector
    int randomTime = 0;                                      // full turns of the current spin
    int itemNumber = 0;                                      // winning sector of the current spin
    std::vector<engine::Ref<engine::Image>> _rewardSprites;  // sector icons, index = sector
    std::vector<engine::Ref<engine::Text>> _rewardTexts;     // sector labels, index = sector
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::Image> rewardPanelsprite;
    engine::Ref<engine::Text> rewardPaneltext;
    std::vector<int> _probabilityList;  // sector i appears priority(i) times

    // Raised when a paid spin is refused (fewer coins than the price): the screen says so.
    engine::Event<> onRefused;

    void Start() override;

    void InitializeWheel();
    void initProbaility();
    // A draw from the table; -1 when no sector can be drawn.
    int GetRewardNumber();

    // A spin paid with coins (`paid`) or given (a free spin already accounted for).
    bool Spin(bool paid);
    // A spin whose cost is `payment` (empty: none); false when it was not started (the wheel
    // turns already, the cost cannot be paid, or there is nothing to draw).
    bool SpinPayingWith(Grant payment);
    void GiveReward();
    // Pays a prize drawn before the game stopped, if one waits (before the first frame).
    void PayPendingPrize();

    // The sector under the pointer when the wheel has turned `degrees`.
    int SectorAt(float degrees) const;
    // The wheel's turn now, in degrees about its facing axis.
    float CurrentAngle() const;

private:
    engine::Routine SpinTheWheel(float duration, float finalAngle);
    void SetAngle(float degrees);
};

}  // namespace skirmish
