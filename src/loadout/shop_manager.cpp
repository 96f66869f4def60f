/*
 * Joins the offer buttons to what they share: the video service, the notices, the buy-again
 * question and the unlock presentation. Buttons do their own charging and call back here to
 * present an item and refresh the grid. Two references carry an offer across a wait: `_thisBtn`
 * while a video plays and `pending_` while the question is open. Update times the notices.
 */
#include "loadout/shop_manager.h"

#include "loadout/item_visualizer.h"
#include "loadout/shop_item_btn.h"
#include "loadout/unlock_item.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace skirmish {

namespace {
constexpr float kNoticeSeconds = 2.0f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(shown);
    }
}
}  // namespace

void ShopManager::ShowAd() {
    if (!showRewardedVideo) {
        engine::Log::Warning("shop: no rewarded-video service in this scene");
        return;
    }
    // The video ends at some later time, so the callback holds a Ref and does nothing if the shop
    // can no longer be reached through it.
    showRewardedVideo([self = engine::Ref<ShopManager>(this)] {
        if (ShopManager* s = self.get()) {
            s->CheckVideoReward();
        }
    });
}

void ShopManager::CheckVideoReward() {
    if (ShopItemBtn* b = _thisBtn.get()) {
        b->CheckForUnlockWithVideoAd();
    }
}

void ShopManager::OnUnlockItem(const lastUnlockedItem& item) {
    if (!UnlockItem(item)) {
        engine::Log::Warning("shop: granting \"" + item._name + "\" was refused");
        return;
    }
    Present(item);
    RefreshAll();
}

void ShopManager::Present(const lastUnlockedItem& item) {
    if (ItemVisualizer* v = _visualizer.get()) {
        v->DisplayReward({item}, true);
    } else {
        engine::Log::Warning("shop: no unlock presentation to show \"" + item._name + "\"");
    }
}

// Every button is redrawn, not just the one bought from, because several offers may hold the same
// goods and each has its own badge.
void ShopManager::RefreshAll() {
    for (const engine::Ref<ShopItemBtn>& b : _buttons) {
        if (b) {
            b->UpdateUI();
        }
    }
}

void ShopManager::ShowNotEnough(bool gems) {
    const engine::Ref<engine::GameObject>& notice = gems ? _noGemsNotice : _noCoinsNotice;
    Show(_noCoinsNotice, false);
    Show(_noGemsNotice, false);
    // A notice that is already up gets its full time again. Update would not reset it, as it is
    // hidden and shown within this one call.
    noticeShown_[gems ? 1 : 0] = 0.0f;
    Show(notice, true);
}

void ShopManager::Update() {
    // The order matches the slots of `noticeShown_`: 0 coins, 1 gems, 2 no video. ShowNotEnough
    // relies on the first two.
    const engine::Ref<engine::GameObject>* notices[] = {&_noCoinsNotice, &_noGemsNotice,
                                                        &_noVideoNotice};
    for (std::size_t i = 0; i < std::size(notices); ++i) {
        engine::GameObject* notice = notices[i]->get();
        if (!notice || !notice->activeSelf()) {
            // Counting restarts whenever a notice is down, so one raised from outside, such as the
            // video notice, also gets its full time.
            noticeShown_[i] = 0.0f;
            continue;
        }
        noticeShown_[i] += engine::Time::unscaledDeltaTime();
        if (noticeShown_[i] >= kNoticeSeconds) {
            notice->SetActive(false);
        }
    }
}

void ShopManager::AskBuyAgain(ShopItemBtn& button) {
    pending_ = &button;
    if (_ownedDialogueText) {
        _ownedDialogueText->text = "You own " + button._item._itemdetails._name +
                                   " already. Buying it again charges the price and adds nothing.";
    }
    // With no dialogue in the scene nobody could confirm, so the purchase goes ahead at once.
    if (!_ownedDialogue) {
        button.Buy();
        return;
    }
    Show(_ownedDialogue, true);
}

void ShopManager::ConfirmBuyAgain() {
    Show(_ownedDialogue, false);
    if (ShopItemBtn* b = pending_.get()) {
        b->Buy();
    }
    // Cleared so that a second confirm cannot buy again.
    pending_ = nullptr;
}

void ShopManager::CancelBuyAgain() {
    Show(_ownedDialogue, false);
    pending_ = nullptr;
}

void ShopManager::OpenShop() {
    RefreshAll();
    Show(_panel, true);
}

void ShopManager::CloseShop() {
    Show(_panel, false);
}

}  // namespace skirmish
