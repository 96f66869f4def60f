/*
 * Draws one shop offer and takes payment for it. UpdateUI fills the widgets from `_item`, and
 * OnBtnClick sends the press down one of two routes. Coins and gems go to Buy, by way of the
 * shop's question when the goods are owned; a video goes through the shop and returns to
 * CheckForUnlockWithVideoAd once it was watched. Both routes collect their changes in one Grant,
 * and the item is presented only after Apply has succeeded. The number of videos watched lives in
 * the preference store, so it outlasts the button.
 */
#include "loadout/shop_item_btn.h"

#include <algorithm>

#include "loadout/shop_manager.h"
#include "loadout/unlock_item.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace skirmish {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(shown);
    }
}

// The price as the platform prints a number: 500 as 500, 2.5 as 2.5.
std::string PriceText(float price) {
    // std::to_string prints six decimals: 500 gives "500.000000", which is cut to "500." and then
    // "500", while 2.5 gives "2.500000" and stops at "2.5". Zeros before the point survive because
    // the search from the end halts at the point.
    std::string text = std::to_string(price);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::string ShopItemBtn::Title(const ShopItem& item) {
    const lastUnlockedItem& d = item._itemdetails;
    return d._value > 1 ? std::to_string(d._value) + " " + d._name : d._name;
}

void ShopItemBtn::Start() {
    UpdateUI();
}

bool ShopItemBtn::Owned() const {
    const lastUnlockedItem& d = _item._itemdetails;
    switch (d._itemtype) {
        case unlockeditemtype::weapon:
            return IsUnlocked(SkinUnlockKey(d.isPrimary, d._weaponid, d.skinId));
        case unlockeditemtype::character:
            return IsUnlocked("uCharacters" + std::to_string(d._characterId));
        // Amounts and other goods have no owned state, so they carry no badge and are bought
        // without the question.
        case unlockeditemtype::other:
            return false;
    }
    return false;
}

int ShopItemBtn::VideosWatched() const {
    const std::string key = CounterKey();
    const int stored = engine::PreferenceStore::Current().GetInt(key, 0);
    const int shown = std::clamp(stored, 0, Price());
    if (shown != stored) {
        engine::Log::Warning("shop: \"" + key + "\" holds " + std::to_string(stored) +
                             ", outside 0.." + std::to_string(Price()) + "; counted as " +
                             std::to_string(shown));
    }
    return shown;
}

void ShopItemBtn::UpdateUI() {
    if (_titleText) {
        _titleText->text = Title(_item);
    }
    if (_itemImg) {
        _itemImg->sprite = _item._itemdetails._sp;
    }
    Show(_AdcountObj, _item._unlockType == UnlockType::videoAd);
    Show(_GemsPriceObj, _item._unlockType == UnlockType::gems);
    Show(_CoinsPriceObj, _item._unlockType == UnlockType::coins);
    Show(_RewardObj, _item._unlockType == UnlockType::reward);
    if (_priceText) {
        switch (_item._unlockType) {
            case UnlockType::videoAd:
                _priceText->text =
                    std::to_string(VideosWatched()) + "/" + PriceText(_item._itemPrice);
                break;
            case UnlockType::gems:
            case UnlockType::coins:
                _priceText->text = PriceText(_item._itemPrice);
                break;
            case UnlockType::reward:
                _priceText->text.clear();  // the reward box says where it is won
                break;
        }
    }
    Show(_ownedBadge, Owned());
}

void ShopItemBtn::OnBtnClick() {
    ShopManager* shop = _shop.get();
    if (!shop) {
        engine::Log::Warning("shop: the offer \"" + Title(_item) + "\" has no shop");
        return;
    }
    switch (_item._unlockType) {
        case UnlockType::videoAd:
            // Must be set before ShowAd: the completion callback carries no button and finds the
            // offer through `_thisBtn`.
            shop->_thisBtn = this;
            shop->ShowAd();
            break;
        case UnlockType::coins:
        case UnlockType::gems:
            if (Owned()) {
                shop->AskBuyAgain(*this);
            } else {
                Buy();
            }
            break;
        case UnlockType::reward:
            break;  // won elsewhere (the battle pass); the badge says so
    }
}

bool ShopItemBtn::Buy() {
    // Gems are charged only for a gems offer; whatever else reaches this point pays in coins.
    const bool gems = _item._unlockType == UnlockType::gems;
    Grant grant("shop: " + Title(_item));
    if (gems) {
        grant.ChargeGems(Price());
    } else {
        grant.ChargeCoins(Price());
    }
    // The goods join the charge before Apply, so a refused grant returns false with nothing
    // presented.
    grant.Include(UnlockItemGrant(_item._itemdetails));
    if (!grant.Apply()) {
        if (ShopManager* shop = _shop.get()) {
            shop->ShowNotEnough(gems);
        }
        return false;
    }
    if (ShopManager* shop = _shop.get()) {
        shop->Present(_item._itemdetails);
        shop->RefreshAll();
    }
    return true;
}

// The counter and, on the last video, the goods are one grant, so a game closed at any moment
// never loses a paid-for item nor pays it twice.
void ShopItemBtn::CheckForUnlockWithVideoAd() {
    // With a price of 3 and 2 stored, `watched` is 3 and the offer is paid. A repeatable item then
    // stores 0 to start over, while a one-time item stores 3. With 1 stored, the counter only
    // moves to 2 and no goods are included.
    const int watched = VideosWatched() + 1;
    const bool paid = Price() <= watched;
    const bool repeatable = _item._itemdetails._addvalue;
    Grant grant("shop video: " + Title(_item));
    grant.Set(CounterKey(), paid && repeatable ? 0 : std::min(watched, Price()));
    if (paid) {
        grant.Include(UnlockItemGrant(_item._itemdetails));
    }
    if (!grant.Apply()) {
        engine::Log::Warning("shop: the video for \"" + Title(_item) + "\" could not be counted");
        return;
    }
    if (_priceText) {
        // The label is written by hand since a repeatable offer's counter is already back at 0;
        // the player sees "3/3" until the later refresh turns it into "0/3".
        _priceText->text =
            std::to_string(paid && repeatable ? Price() : std::min(watched, Price())) + "/" +
            PriceText(_item._itemPrice);
    }
    if (paid) {
        StartRoutine(PresentLater(_item._itemdetails));
    }
}

// The item is taken by value because the routine outlives its caller's statement; the copy stays
// with the routine across the wait.
engine::Routine ShopItemBtn::PresentLater(lastUnlockedItem item) {
    co_await engine::WaitForSeconds(0.2f);
    if (ShopManager* shop = _shop.get()) {
        shop->Present(item);
        shop->RefreshAll();
    } else {
        // Without a shop there is no presentation, but this button still has to show its new count
        // and badge.
        UpdateUI();
    }
}

}  // namespace skirmish
