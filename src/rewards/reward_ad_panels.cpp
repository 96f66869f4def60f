/*
 * Opens and closes the second chance offer, pays the free spin and the free coins, and shows short
 * notices. A paying method applies its grant first and announces it only when the grant went
 * through; a refusal is logged and shows nothing. Notices are hidden again through HideLater,
 * which keeps one pending hide per panel in hiding_. The offer stops game time by setting the time
 * scale to 0, and both of its answers go through CloseChance, which starts time again.
 */
#include "rewards/reward_ad_panels.h"

#include "platform/core/class_wide.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "progress/grant.h"
#include "progress/pref_keys.h"
#include "rewards/offer_countdown.h"

namespace skirmish {

namespace {
using PanelsClass = engine::ClassWide<RewardAdPanels>;

constexpr float kOfferDelay = 0.5f;
constexpr float kNoticeSeconds = 2.0f;
constexpr float kMultipliedSeconds = 1.0f;
}  // namespace

engine::Ref<RewardAdPanels>& RewardAdPanels::_instance() {
    return PanelsClass::instance();
}

void RewardAdPanels::Start() {
    PanelsClass::Claim(*this);
}

void RewardAdPanels::GetAChanceOnOut() {
    StartRoutine(OfferChance());
}

engine::Routine RewardAdPanels::OfferChance() {
    co_await engine::WaitForSeconds(kOfferDelay);
    if (ExtraChancePanel) {
        ExtraChancePanel->SetActive(true);
    }
    if (TimerAnim) {
        TimerAnim->SetEnabled(false);  // enabled afresh: the countdown starts from the top
        TimerAnim->SetEnabled(true);
    }
    engine::Time::SetTimeScale(0.0f);
}

void RewardAdPanels::CloseChance() {
    if (ExtraChancePanel) {
        ExtraChancePanel->SetActive(false);
    }
    if (TimerAnim) {
        TimerAnim->SetEnabled(false);
    }
    // The scale goes to 1 whatever it was before the offer opened.
    engine::Time::SetTimeScale(1.0f);
}

void RewardAdPanels::GiveChanceOnVideo() {
    CloseChance();
}

void RewardAdPanels::NoThanks() {
    CloseChance();
}

void RewardAdPanels::FreeSpin() {
    const GrantResult result =
        Grant("video offer: free spin").Set(prefs::hasFreeSpin.key, 1).Apply();
    if (!result) {
        engine::Log::Warning("video offer: the free spin was not stored: " + result.refusal);
        return;
    }
    if (rewardText) {
        rewardText->text = "A FREE SPIN WAITS ON THE WHEEL";
    }
    ShowFor(Reward, kNoticeSeconds);
}

void RewardAdPanels::FreeCoinsAdd() {
    const GrantResult result = Grant("video offer: free coins").AddCoins(kFreeCoins).Apply();
    if (!result) {
        engine::Log::Warning("video offer: the free coins were not paid: " + result.refusal);
        return;
    }
    if (rewardText) {
        rewardText->text = "+" + std::to_string(kFreeCoins) + " COINS";
    }
    ShowFor(Reward, kNoticeSeconds);
}

// The doubled or tripled match reward is paid by the match's own result screen; the panel that
// announced it only closes.
void RewardAdPanels::DoubleReward() {
    HideLater(Reward, kMultipliedSeconds);
}

void RewardAdPanels::TrippleReward() {
    HideLater(Reward, kMultipliedSeconds);
}

void RewardAdPanels::SkippedAd() {
    ShowFor(Skipped, kNoticeSeconds);
}

void RewardAdPanels::NoAdAvailable() {
    ShowFor(Failed, kNoticeSeconds);
}

void RewardAdPanels::ShowFor(const engine::Ref<engine::GameObject>& panel, float seconds) {
    if (!panel) {
        return;
    }
    panel->SetActive(true);
    HideLater(panel, seconds);
}

void RewardAdPanels::HideLater(const engine::Ref<engine::GameObject>& panel, float seconds) {
    if (!panel) {
        return;
    }
    // The lookup makes an empty handle the first time a panel is seen. Stopping the earlier
    // routine keeps its wait from hiding a notice that was shown again: a 2 second notice shown at
    // 0 and again at 1.5 goes away at 3.5, not at 2.
    engine::RoutineHandle& pending = hiding_[panel.get()];
    StopRoutine(pending);
    pending = StartRoutine(HideAfter(panel.get(), seconds));
}

engine::Routine RewardAdPanels::HideAfter(engine::GameObject* panel, float seconds) {
    // A Ref is held across the wait and tested after it, since the panel may be destroyed in the
    // meantime and the raw pointer could not tell.
    const engine::Ref<engine::GameObject> target(panel);
    co_await engine::WaitForSeconds(seconds);
    if (target) {
        target->SetActive(false);
    }
}

}  // namespace skirmish
