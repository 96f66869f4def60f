#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/granted_items.h"
#include "loadout/unlock_controls.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class ItemVisualizer;
class ShopItemBtn;

// The shop: a grid of offers bought with coins, gems or a number of completed videos. Every
// purchase is one grant (the charge and the goods together), and its item then goes to the
// unlock presentation.
class ShopManager : public engine::Component {
public:
    std::vector<engine::Ref<ShopItemBtn>> _buttons;
    engine::Ref<ItemVisualizer> _visualizer;
    // The video offer waiting for its video.
    engine::Ref<ShopItemBtn> _thisBtn;
    RewardedVideoHook showRewardedVideo;
    // Shown for a moment when the wallet cannot pay ("NOT ENOUGH COINS" / "... GEMS").
    engine::Ref<engine::GameObject> _noCoinsNotice, _noGemsNotice;
    // Shown by the video service when there is no video; the shop hides it after a moment.
    engine::Ref<engine::GameObject> _noVideoNotice;
    // Asks before taking money for a weapon skin or character the player owns already.
    engine::Ref<engine::GameObject> _ownedDialogue;
    engine::Ref<engine::Text> _ownedDialogueText;
    engine::Ref<engine::GameObject> _panel;

    void ShowAd();
    void CheckVideoReward();
    // Grants `item` and shows it (a reward-only offer's path, and a video offer's last video).
    void OnUnlockItem(const lastUnlockedItem& item);
    // Shows an item whose grant is already stored.
    void Present(const lastUnlockedItem& item);
    void ShowNotEnough(bool gems);
    void AskBuyAgain(ShopItemBtn& button);
    void ConfirmBuyAgain();
    void CancelBuyAgain();
    void RefreshAll();
    void OpenShop();
    void CloseShop();
    void Update() override;

private:
    // How long each notice has been up, in real seconds (notices show over a paused game too).
    float noticeShown_[3] = {0.0f, 0.0f, 0.0f};
    engine::Ref<ShopItemBtn> pending_;
};

}  // namespace skirmish
