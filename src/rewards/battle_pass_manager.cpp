/*
 * Builds the two reward tracks, runs the progress bar over them and pays claims. Start launches
 * InitUI, which spawns a button per reward and then calls UpdateBattlePassUI; the same refresh
 * runs after a purchase and on later openings, restarting the bar and the selection. currentLevel
 * and hasPremiumPass are cached for the screen, while claimed marks are read from the preference
 * store whenever a button is drawn or checked. Payments go through a Grant, and buttons are
 * redrawn and rewards presented only after it applies.
 */
#include "rewards/battle_pass_manager.h"

#include <algorithm>

#include "loadout/item_visualizer.h"
#include "loadout/unlock_item.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/rect.h"
#include "progress/grant.h"
#include "progress/level_info.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

// An object that is not assigned or is gone is skipped, so callers need no check of their own.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(shown);
    }
}

// Reads a stored flag whose only meaning is "exactly 1".
bool ReadFlag(const std::string& key, const char* what) {
    // A key that was never stored reads as 0, so it means "not" without a warning.
    const std::int32_t value = engine::PreferenceStore::Current().GetInt(key, 0);
    if (value != 0 && value != 1) {
        engine::Log::Warning("battle pass: \"" + key + "\" holds " + std::to_string(value) +
                             "; only 1 marks " + what + ", so it reads as not");
    }
    return value == 1;
}

}  // namespace

std::string BattlePassManager::TierLabel(int level) {
    return (level < 10 ? "0" : "") + std::to_string(level);
}

std::string BattlePassManager::ClaimKey(bool isFree, int tier) {
    return (isFree ? "FreeBpReward" : "PremiumBpReward") + std::to_string(tier);
}

bool BattlePassManager::IsClaimed(bool isFree, int tier) {
    return ReadFlag(ClaimKey(isFree, tier), "a claimed tier");
}

bool BattlePassManager::ReadPremiumPass() {
    return ReadFlag(std::string(prefs::hasPremiumPass.key), "an owned premium pass");
}

// Spends the stored experience level by level until the rest no longer covers the next one. If the
// first two levels cost 100 and 150, 180 points give level 2 with 80 left over. The loop ends only
// because levels cost something: a run of free levels would never use the points up.
int BattlePassManager::StoredLevel() {
    int xp = prefs::playerLevelXp.Get();
    int level = 1;
    while (xp >= LevelInfo::XpToNextLevel(level)) {
        xp -= LevelInfo::XpToNextLevel(level);
        ++level;
    }
    return level;
}

// The middle of the tier's slot on the bar, where its marker is reached: with 10 tiers, tier 0
// stands at 0.05 and tier 9 at 0.95. An empty track counts as one tier, to avoid dividing by zero.
float BattlePassManager::TierFill(int tier, int tiers) {
    return (static_cast<float>(tier) + 0.5f) / static_cast<float>(std::max(tiers, 1));
}

void BattlePassManager::Start() {
    hasPremiumPass = ReadPremiumPass();
    StartRoutine(InitUI());
}

engine::Routine BattlePassManager::InitUI() {
    // The live level display wins when there is one; otherwise the level is worked out from the
    // stored experience.
    currentLevel = _levelinfo ? _levelinfo->currentlevel : StoredLevel();
    _freeBpBtns.clear();
    _premiumBpBtns.clear();
    for (int i = 0; i < static_cast<int>(_freeRewards._rewards.size()); ++i) {
        if (engine::GameObject* parent = _freeRewardsContainer.get(); parent && _freeRewardPrefab) {
            UpdateSpawnBtn(*engine::Instantiate(_freeRewardPrefab, &parent->transform()), i, true);
        }
    }
    // The premium track is built a frame after the free one, so for that frame only the free list
    // is filled.
    co_await engine::WaitForNextFrame();
    for (int i = 0; i < static_cast<int>(_premiumRewards._rewards.size()); ++i) {
        if (engine::GameObject* parent = _premiumRewardsContainer.get();
            parent && _premiumRewardPrefab) {
            UpdateSpawnBtn(*engine::Instantiate(_premiumRewardPrefab, &parent->transform()), i,
                           false);
        }
    }
    // Comes last because the bar animation and the selection both walk the finished button lists.
    UpdateBattlePassUI();
}

void BattlePassManager::UpdateSpawnBtn(engine::GameObject& object, int i, bool isFree) {
    object.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* button = object.GetComponent<BattlePassRewardBtn>();
    if (!button) {
        engine::Log::Warning("battle pass: the reward template \"" + object.name() +
                             "\" has no reward button; tier " + std::to_string(i) + " is skipped");
        return;
    }
    // The fields must be filled before Initialize, which draws the icon and amount from reward.
    // The id is the tier's index from 0 and, with isfreeReward, decides the claimed key.
    button->id = i;
    button->isfreeReward = isFree;
    (isFree ? _freeBpBtns : _premiumBpBtns).emplace_back(button);
    button->reward =
        (isFree ? _freeRewards : _premiumRewards)._rewards[static_cast<std::size_t>(i)];
    button->battlePassManager = this;
    button->Initialize();
}

void BattlePassManager::UpdateBattlePassUI() {
    if (_currentTireText) {
        _currentTireText->text = TierLabel(currentLevel);
    }
    hasPremiumPass = ReadPremiumPass();
    Show(_UpgradeBattlePassBtn, !hasPremiumPass);
    // A run still in progress is stopped first; two at once would both write the bar, the scroll
    // position and the buttons.
    if (animation_) {
        StopRoutine(animation_);
    }
    animation_ = StartRoutine(loadRewardsAnim());
    // Selects the highest open tier of the free track: level 5 selects id 4, and level 60 on a
    // track of 50 selects id 49. An empty track gives last = -1, and the max keeps the clamp's
    // upper bound from falling below its lower one; the selection then finds no button.
    const int last = static_cast<int>(_freeBpBtns.size()) - 1;
    SelectReward(std::clamp(currentLevel - 1, 0, std::max(last, 0)), true);
}

// The bar runs from the first tier to the player's, lighting each tier's marker and opening its
// buttons as it passes; higher levels run faster, so a long track never keeps a player waiting.
engine::Routine BattlePassManager::loadRewardsAnim() {
    animationDone_ = false;
    Show(_claimAllBtn, false);
    for (const engine::Ref<engine::Image>& marker : _tierMarkers) {
        if (marker) {
            marker->color = _normalColor;
        }
    }
    if (_sc) {
        _sc->SetHorizontalNormalizedPosition(0.0f);
    }
    if (_tierFillbar) {
        _tierFillbar->SetFillAmount(0.0f);
    }
    const int tiers = static_cast<int>(_freeBpBtns.size());
    // A level beyond the end of the track stops at the last tier, which keeps the indexing below
    // in range.
    const int reach = std::min(currentLevel, tiers);
    // Integer division: levels 1 to 3 run at speed 1, 4 to 7 at 2, and level 20 at 6. As t
    // restarts at 0 for each tier and grows by speed per second, a tier takes about 1 / speed
    // seconds, a sixth of a second at level 20.
    const float speed = static_cast<float>(currentLevel / 4 + 1);
    float fill = 0.0f;
    for (int i = 0; i < reach; ++i) {
        const float previous = fill;
        const float target = TierFill(i, tiers);
        float t = 0.0f;
        while (fill < target) {
            t += engine::Time::deltaTime() * speed;
            co_await engine::WaitForEndOfFrame();
            // The last step lands on the target exactly: a blend at t = 1 may round below it.
            fill = t >= 1.0f ? target : previous + (target - previous) * std::clamp(t, 0.0f, 1.0f);
            if (_tierFillbar) {
                _tierFillbar->SetFillAmount(fill);
            }
            FollowFill(fill);
        }
        if (BattlePassRewardBtn* b = _freeBpBtns[static_cast<std::size_t>(i)].get()) {
            initReward(*b);
        }
        // initReward looks only at the level and the claimed key, not at the pass. Without this
        // check, premium buttons would offer a claim to a player who has not bought it.
        if (hasPremiumPass && i < static_cast<int>(_premiumBpBtns.size())) {
            if (BattlePassRewardBtn* b = _premiumBpBtns[static_cast<std::size_t>(i)].get()) {
                initReward(*b);
            }
        }
        if (i < static_cast<int>(_tierMarkers.size()) &&
            _tierMarkers[static_cast<std::size_t>(i)]) {
            _tierMarkers[static_cast<std::size_t>(i)]->color = _highLightColor;
        }
    }
    // The tiers beyond the level keep (or regain) their locked look.
    for (int i = reach; i < tiers; ++i) {
        if (BattlePassRewardBtn* b = _freeBpBtns[static_cast<std::size_t>(i)].get()) {
            initReward(*b);
        }
        if (hasPremiumPass && i < static_cast<int>(_premiumBpBtns.size())) {
            if (BattlePassRewardBtn* b = _premiumBpBtns[static_cast<std::size_t>(i)].get()) {
                initReward(*b);
            }
        }
    }
    // The button stays hidden until the bar has finished, and opened() turns true at the same
    // point.
    Show(_claimAllBtn, true);
    animationDone_ = true;
}

// Scrolls so the bar's head stays in the middle of the view while it runs.
void BattlePassManager::FollowFill(float fill) {
    engine::ScrollRect* scroll = _sc.get();
    if (!scroll) {
        return;
    }
    const auto* view = scroll->gameObject().GetComponent<engine::UiRect>();
    const engine::UiRect* content = nullptr;
    // The first child that carries a UiRect is taken as the scrolled content.
    for (const engine::Transform* child : scroll->transform().children()) {
        if ((content = child->gameObject().GetComponent<engine::UiRect>())) {
            break;
        }
    }
    // Content no wider than the view has nothing to scroll, and the division by overflow below
    // needs a positive width.
    if (!view || !content || content->size.x <= view->size.x) {
        scroll->SetHorizontalNormalizedPosition(0.0f);
        return;
    }
    const float overflow = content->size.x - view->size.x;
    // With content 2000 wide, a view of 500 and fill 0.5, head is 1000 - 250 = 750 and overflow
    // 1500, so the position is 0.5. Near either end the head cannot be centred and the clamp holds
    // the view at the edge.
    const float head = fill * content->size.x - view->size.x * 0.5f;
    scroll->SetHorizontalNormalizedPosition(std::clamp(head / overflow, 0.0f, 1.0f));
}

// Visits every button on both tracks, so the outline of the previous selection goes out as the new
// one lights. The id alone is not enough, since both tracks count from 0. When no button matches,
// all outlines go out and the preview keeps its last item.
void BattlePassManager::SelectReward(int id, bool isFree) {
    const lastUnlockedItem* selected = nullptr;
    for (auto* list : {&_freeBpBtns, &_premiumBpBtns}) {
        for (const engine::Ref<BattlePassRewardBtn>& ref : *list) {
            BattlePassRewardBtn* b = ref.get();
            if (!b) {
                continue;
            }
            const bool chosen = b->id == id && b->isfreeReward == isFree;
            if (engine::Component* outline = b->_Selected.get()) {
                outline->SetEnabled(chosen);
            }
            if (chosen) {
                selected = &b->reward;
            }
        }
    }
    if (selected) {
        LoadSelectedItem(*selected);
    }
}

void BattlePassManager::LoadSelectedItem(const lastUnlockedItem& item) {
    if (_selectedItemImage) {
        _selectedItemImage->sprite = item._sp;
    }
    // Only the kind "other" is an amount and shows its number, as in "50 Gems"; the remaining
    // kinds show the name alone.
    if (_selectedItemText) {
        _selectedItemText->text = item._itemtype == unlockeditemtype::other
                                      ? std::to_string(item._value) + " " + item._name
                                      : item._name;
    }
}

// A claimed tier shows as claimed whatever the level. Otherwise ids below currentLevel are open:
// at level 5, id 4 can be claimed and id 5 is locked.
void BattlePassManager::initReward(BattlePassRewardBtn& button) {
    BattlePassRewardState state = BattlePassRewardState::UNCLAIMED_AVAILABLE;
    if (IsClaimed(button.isfreeReward, button.id)) {
        state = BattlePassRewardState::CLAIMED;
    } else if (button.id >= currentLevel) {
        state = BattlePassRewardState::UNAVAILABLE;
    }
    button.RefreshUi(state);
}

// Both claim paths rely on this test. It reads the claimed key from the store rather than from the
// button's look, so a tier paid a moment ago is already turned down.
bool BattlePassManager::Claimable(const BattlePassRewardBtn& button) const {
    return button.id >= 0 && button.id < currentLevel && (button.isfreeReward || hasPremiumPass) &&
           !IsClaimed(button.isfreeReward, button.id);
}

void BattlePassManager::ClaimReward(BattlePassRewardBtn& button) {
    // A second click while the first claim's crate opens, or a tier the screen shows locked,
    // pays nothing.
    if (!Claimable(button)) {
        return;
    }
    Grant grant("battle pass: " + ClaimKey(button.isfreeReward, button.id));
    grant.Set(ClaimKey(button.isfreeReward, button.id), 1).Include(UnlockItemGrant(button.reward));
    if (!grant.Apply()) {
        engine::Log::Warning("battle pass: the claim of " +
                             ClaimKey(button.isfreeReward, button.id) + " was refused");
        return;
    }
    // Must follow Apply: the redraw reads the claimed key that the grant has just stored.
    initReward(button);
    Present({button.reward});
}

void BattlePassManager::OnCalimAllBtn() {
    Present(ClaimAllRewards());
}

// Gathers every claimable tier into one grant, so they are applied or refused together. Premium
// rewards come first in the returned queue, each track in tier order. The result is empty when
// nothing is open or the grant is refused, and Present then shows nothing.
std::deque<lastUnlockedItem> BattlePassManager::ClaimAllRewards() {
    std::deque<lastUnlockedItem> queue;
    std::vector<BattlePassRewardBtn*> claimed;
    Grant grant("battle pass: claim all");
    const auto take = [&](const std::vector<engine::Ref<BattlePassRewardBtn>>& track) {
        for (const engine::Ref<BattlePassRewardBtn>& ref : track) {
            BattlePassRewardBtn* b = ref.get();
            if (b && Claimable(*b)) {
                grant.Set(ClaimKey(b->isfreeReward, b->id), 1).Include(UnlockItemGrant(b->reward));
                queue.push_back(b->reward);
                claimed.push_back(b);
            }
        }
    };
    if (hasPremiumPass) {
        take(_premiumBpBtns);
    }
    take(_freeBpBtns);
    if (queue.empty()) {
        return queue;
    }
    if (!grant.Apply()) {
        engine::Log::Warning("battle pass: claiming every open tier was refused");
        return {};
    }
    // The buttons change only once the grant has gone through, so a refusal leaves them still
    // offering their claim.
    for (BattlePassRewardBtn* b : claimed) {
        initReward(*b);
    }
    return queue;
}

// The rewards are already granted by now, so a missing visualizer costs only the show.
void BattlePassManager::Present(std::deque<lastUnlockedItem> queue) {
    if (queue.empty()) {
        return;
    }
    if (ItemVisualizer* v = _visualizer.get()) {
        v->DisplayReward(std::move(queue), true);
    } else {
        engine::Log::Warning("battle pass: no unlock presentation to show the claimed rewards");
    }
}

void BattlePassManager::OnUpgradeBattlePassBtn() {
    Show(_UpgradeBattlePassPanel, true);
}

void BattlePassManager::UnlockPremiumBattlePass() {
    // Reads the store again instead of trusting the cached flag, so a pass already owned is not
    // charged a second time; the panel just closes and the screen catches up.
    if (ReadPremiumPass()) {
        Show(_UpgradeBattlePassPanel, false);
        UpdateBattlePassUI();
        return;
    }
    Grant grant("battle pass: premium pass");
    // The charge and the ownership flag share one grant, so the price and the pass go together.
    grant.ChargeGems(kPremiumPassGems).Set(prefs::hasPremiumPass.key, 1);
    if (!grant.Apply()) {
        Show(_noGemsNotice, true);
        return;
    }
    Show(_noGemsNotice, false);
    Show(_UpgradeBattlePassPanel, false);
    // Reads the pass again, hides the upgrade button and reruns the bar, which now opens the
    // premium buttons too.
    UpdateBattlePassUI();
}

void BattlePassManager::OnOpenBattlePassDetails() {
    Show(_AboutBattlePassPanel, true);
}

void BattlePassManager::OnCloseBattlePassDetails() {
    Show(_AboutBattlePassPanel, false);
}

void BattlePassManager::OpenBattlePass() {
    // Taken before the panel is shown, so tracks that get built because of the showing do not
    // count as built already and are not refreshed twice.
    const bool built = !_freeBpBtns.empty();
    Show(_panel, true);
    // The first opening builds the tracks (Start); a later one reads the level again, since it
    // may have risen in a match meanwhile, and runs the bar once more.
    if (built) {
        currentLevel = _levelinfo ? _levelinfo->currentlevel : StoredLevel();
        UpdateBattlePassUI();
    }
}

// The inner panels are closed too, so the next opening does not start with one of them on top.
void BattlePassManager::CloseBattlePass() {
    Show(_UpgradeBattlePassPanel, false);
    Show(_AboutBattlePassPanel, false);
    Show(_panel, false);
}

}  // namespace skirmish
