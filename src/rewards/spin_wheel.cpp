/*
 * Draws a sector by weight, turns the wheel to it and pays what it holds. The result is settled
 * before the wheel moves: SpinPayingWith stores the drawn sector in one grant with the payment,
 * SpinTheWheel animates towards it, and GiveReward pays it and clears the record in a second
 * grant. That record lets PayPendingPrize finish a spin that was cut short. Start has to run
 * first, since it builds the draw list and the sector angle the others use.
 */
#include "rewards/spin_wheel.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "progress/pref_keys.h"
#include "rewards/menu_random.h"

namespace skirmish {

void SpinWheel::Start() {
    InitializeWheel();
    spinning = false;
    // Whole sectors share the turn exactly (7 sectors: 51.43 degrees), so the last one is as
    // wide as the others and no strip of the wheel belongs to none.
    anglePerItem = prize.empty() ? 0.0f : 360.0f / static_cast<float>(prize.size());
    initProbaility();
    // Comes last, because paying an owed prize turns the wheel by anglePerItem.
    PayPendingPrize();
}

void SpinWheel::PayPendingPrize() {
    const int pending = prefs::spinPrizePending.Get();
    if (pending <= 0) {
        return;
    }
    // With 8 sectors a valid record runs from 1 to 8; a 9 would index past the end of prize.
    if (pending > static_cast<int>(prize.size())) {
        engine::Log::Warning("spin wheel: \"" + std::string(prefs::spinPrizePending.key) +
                             "\" names sector " + std::to_string(pending - 1) +
                             ", which this wheel does not have; the record is cleared");
        static_cast<void>(
            Grant("spin wheel: unknown prize").Set(prefs::spinPrizePending.key, 0).Apply());
        return;
    }
    engine::Log::Info("spin wheel: the prize of a spin the game stopped in is paid now");
    itemNumber = pending - 1;
    // The wheel is put on the owed sector without a turn: with 8 sectors, a record of 4 means
    // sector 3, at 135 degrees.
    SetAngle(anglePerItem * static_cast<float>(itemNumber));
    GiveReward();
}

void SpinWheel::InitializeWheel() {
    for (std::size_t i = 0; i < prize.size(); ++i) {
        // The sprite and text lists may be shorter than prize or have empty places; those sectors
        // are skipped.
        if (i < _rewardSprites.size() && _rewardSprites[i]) {
            _rewardSprites[i]->sprite = prize[i]._sp;
        }
        if (i < _rewardTexts.size() && _rewardTexts[i]) {
            _rewardTexts[i]->text = prize[i]._name;
        }
    }
}

// Each index goes in once per point of priority, so an even pick from the list is a weighted draw:
// priorities 1, 3 and 0 give 0, 1, 1, 1, where sector 0 has one chance in four and sector 2 none.
// The list is as long as the positive priorities added up.
void SpinWheel::initProbaility() {
    _probabilityList.clear();
    for (std::size_t i = 0; i < prize.size(); ++i) {
        for (int n = 0; n < prize[i].priority; ++n) {
            _probabilityList.push_back(static_cast<int>(i));
        }
    }
}

int SpinWheel::GetRewardNumber() {
    if (_probabilityList.empty()) {
        return -1;
    }
    const int entry = _probabilityList[MenuRandom::Current().Below(
        static_cast<std::uint32_t>(_probabilityList.size()))];
    engine::Log::Info("Number: " + std::to_string(entry));
    return entry;
}

bool SpinWheel::Spin(bool paid) {
    if (!paid) {
        return SpinPayingWith(Grant("spin wheel: given spin"));
    }
    return SpinPayingWith(Grant("spin wheel: paid spin").ChargeCoins(kSpinPrice));
}

bool SpinWheel::SpinPayingWith(Grant payment) {
    // Checked before anything is drawn, since the running turn reads itemNumber when it ends and
    // must find its own sector there.
    if (spinning) {
        engine::Log::Info("spin wheel: the wheel turns already; the spin is ignored");
        return false;
    }
    if (_probabilityList.empty()) {
        engine::Log::Warning("spin wheel: no sector has a priority above 0; nothing to draw");
        return false;
    }
    // A prize still owed comes first: a new draw would overwrite its record.
    if (prefs::spinPrizePending.Get() > 0) {
        PayPendingPrize();
        // Read again because GiveReward leaves the record in place when its grant is refused; no
        // new spin is charged then. Once the owed prize is paid, the new spin goes on.
        if (prefs::spinPrizePending.Get() > 0) {
            return false;
        }
    }
    // From 3 to 8 full turns, both included.
    const int turns = MenuRandom::Current().Range(3, 9);
    const int drawn = GetRewardNumber();
    Grant grant(payment.name() + ", sector " + std::to_string(drawn));
    // Stored as the index plus 1, so that sector 0 differs from 0, which means nothing is owed.
    grant.Include(payment).Set(prefs::spinPrizePending.key, drawn + 1);
    const GrantResult result = grant.Apply();
    if (!result) {
        engine::Log::Info("spin wheel: " + result.refusal);
        onRefused.Invoke();
        return false;
    }
    // The spin's own state changes only after the grant went through, so a refused payment starts
    // no turn.
    randomTime = turns;
    itemNumber = drawn;
    if (rewardPanel) {
        rewardPanel->SetActive(false);
    }
    // Each full turn adds 1.5 seconds and 360 degrees: 4 turns to sector 3 of 8 take 6 seconds and
    // end at 1440 + 135 = 1575 degrees.
    StartRoutine(SpinTheWheel(
        static_cast<float>(randomTime) * 1.5f,
        static_cast<float>(randomTime) * 360.0f + anglePerItem * static_cast<float>(itemNumber)));
    return true;
}

engine::Routine SpinWheel::SpinTheWheel(float duration, float finalAngle) {
    spinning = true;
    float timer = 0.0f;
    // Kept within one turn, so the angles of many spins in a row stay exact in a float.
    const float start = std::fmod(CurrentAngle(), 360.0f);
    // The end angle is absolute, so the wheel lands on its sector wherever it stood: from 90 to
    // 1575 it sweeps 1485 degrees.
    const float sweep = finalAngle - start;
    const engine::AnimationCurve* curve = nullptr;
    if (!animationCurves.empty()) {
        const int index = MenuRandom::Current().Range(0, static_cast<int>(animationCurves.size()));
        curve = &animationCurves[static_cast<std::size_t>(index)];
        engine::Log::Info("Animation Curve No. : " + std::to_string(index));
    }
    while (timer < duration) {
        const float t = timer / duration;
        SetAngle(start + sweep * (curve ? curve->Evaluate(t) : t));
        timer += engine::Time::deltaTime();
        co_await engine::WaitForNextFrame();
    }
    // Set once more because the last frame of the loop falls short of the full duration, and a
    // curve need not end at 1.
    SetAngle(start + sweep);
    spinning = false;
    GiveReward();
}

void SpinWheel::GiveReward() {
    const KV_Reward& won = prize[static_cast<std::size_t>(itemNumber)];
    RewardPayment payment = BuildRewardPayment(won, RewardVariant::SpinWheel);
    // Clearing the record belongs to the prize's own grant, so a paid prize is not still owed at
    // the next start.
    payment.grant.Set(prefs::spinPrizePending.key, 0);
    const GrantResult result = payment.grant.Apply();
    if (!result) {
        // The record stays: the prize is paid the next time the wheel starts.
        engine::Log::Warning("spin wheel: the prize '" + won._name +
                             "' could not be paid yet: " + result.refusal);
        return;
    }
    for (const std::string& line : payment.logLines) {
        engine::Log::Info(line);
    }
    if (rewardPanelsprite) {
        rewardPanelsprite->sprite = won._sp;
    }
    if (rewardPaneltext) {
        rewardPaneltext->text = won._name;
    }
    if (rewardPanel) {
        rewardPanel->SetActive(true);
    }
}

// Gives the sector whose centre is nearest, with sector 0 centred on 0 degrees, or -1 without
// prizes. Adding count before the second remainder brings negative results into range: with 8
// sectors, 340 degrees rounds to 8 and wraps to sector 0, and -50 rounds to -1 and gives sector 7.
int SpinWheel::SectorAt(float degrees) const {
    if (prize.empty()) {
        return -1;
    }
    const int count = static_cast<int>(prize.size());
    const int nearest = static_cast<int>(std::lround(degrees / anglePerItem));
    return ((nearest % count) + count) % count;
}

float SpinWheel::CurrentAngle() const {
    return gameObject().transform().localEulerAngles().z;
}

void SpinWheel::SetAngle(float degrees) {
    gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace skirmish
