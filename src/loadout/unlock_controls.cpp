/*
 * Switches a selection screen's controls to fit the item on view. ShowOwned and ShowLocked only
 * turn controls on, so HideAll has to come first or those of the previous item stay visible.
 * Widgets a screen leaves null are skipped.
 */
#include "loadout/unlock_controls.h"

namespace skirmish {

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void Say(engine::Text* text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

}  // namespace

void UnlockControls::HideAll() const {
    for (engine::GameObject* o : {gems, ads, coins, rewardTip, selected, select}) {
        Show(o, false);
    }
}

void UnlockControls::ShowOwned(bool chosen) const {
    Show(chosen ? selected : select, true);
}

void UnlockControls::ShowLocked(const ItemInfo& item, int videosWatched) const {
    // All three labels are written whatever the unlock type; the switch below decides which become
    // visible.
    Say(coinsPrice, std::to_string(item.cost()));
    Say(gemsPrice, std::to_string(item.cost()));
    Say(adsCount, VideoLabel(videosWatched, item));
    switch (item._unlockType) {
        case UnlockType::gems:
            Show(gems, true);
            break;
        case UnlockType::reward:
            Say(rewardTipText, item._unlockTip);
            Show(rewardTip, true);
            break;
        case UnlockType::videoAd:
            Show(ads, true);
            Show(coins, true);
            break;
        case UnlockType::coins:
            Show(coins, true);
            break;
    }
}

// Must agree with the controls ShowLocked turns on: a videoAd item shows the coins control too, so
// it sells for coins but not for gems.
bool UnlockControls::Sells(const ItemInfo& item, bool gems) {
    return gems ? item._unlockType == UnlockType::gems
                : item._unlockType == UnlockType::coins || item._unlockType == UnlockType::videoAd;
}

std::string UnlockControls::VideoLabel(int watched, const ItemInfo& item) {
    return std::to_string(watched) + "/" + std::to_string(item.videoAdcount);
}

}  // namespace skirmish
