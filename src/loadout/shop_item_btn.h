#pragma once

#include <string>

#include "data/granted_items.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"
#include "progress/grant.h"

namespace skirmish {

class ShopManager;

// One offer of the shop's grid: its title, icon, the price box of how it is paid, and an
// "OWNED" badge on a weapon skin or character the player has already, so a player sees before
// paying that buying it again brings nothing new.
class ShopItemBtn : public engine::Component {
public:
    ShopItem _item;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Image> _itemImg;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::GameObject> _AdcountObj, _GemsPriceObj, _CoinsPriceObj, _RewardObj;
    engine::Ref<engine::GameObject> _ownedBadge;
    engine::Ref<ShopManager> _shop;

    void Start() override;
    void UpdateUI();
    void OnBtnClick();
    // Charges the price and grants the goods in one grant; false when the wallet cannot pay.
    bool Buy();
    void CheckForUnlockWithVideoAd();

    // The counter key "VideoAdsForItem" + prefsValue.
    std::string CounterKey() const { return "VideoAdsForItem" + _item.prefsValue; }
    // Completed videos as the offer counts them: a negative stored count reads as 0 and one
    // above the price as the price (the offer is paid in full), each with a warning.
    int VideosWatched() const;
    int Price() const { return static_cast<int>(_item._itemPrice); }
    // A weapon skin or character the store already marks as owned.
    bool Owned() const;
    // The title: "500 Coins", "Assault Rifle Gold".
    static std::string Title(const ShopItem& item);

private:
    engine::Routine PresentLater(lastUnlockedItem item);
};

}  // namespace skirmish
