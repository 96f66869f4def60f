#pragma once

#include <functional>
#include <string>

#include "data/item_catalogue.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// "Show a rewarded video; call this when it was watched to the end." The rewarded-ad service
// answers it; a video that fails or is skipped never calls back.
using RewardedVideoHook = std::function<void(std::function<void()> onCompleted)>;
// Loads a scene by number through the screen's loading panel.
using SceneLoader = std::function<void(int sceneNum)>;
// Hands a granted item to the unlock presentation.
using UnlockPresenter = std::function<void(const lastUnlockedItem& item)>;

// The controls a selection screen shows under its item: choose, chosen, the three ways to pay
// and the hint for reward-only items, with their labels.
struct UnlockControls {
    engine::GameObject* select = nullptr;
    engine::GameObject* selected = nullptr;
    engine::GameObject* coins = nullptr;
    engine::Text* coinsPrice = nullptr;
    engine::GameObject* ads = nullptr;
    engine::Text* adsCount = nullptr;
    engine::GameObject* gems = nullptr;
    engine::Text* gemsPrice = nullptr;
    engine::GameObject* rewardTip = nullptr;
    engine::Text* rewardTipText = nullptr;

    // Everything hidden.
    void HideAll() const;
    // An owned item: the chosen marker, or the control that chooses it.
    void ShowOwned(bool chosen) const;
    // A locked item: both prices, the video label "watched/required", and the controls its
    // unlock type offers (a videoAd item can also be bought with coins).
    void ShowLocked(const ItemInfo& item, int videosWatched) const;
    // "2/3".
    static std::string VideoLabel(int watched, const ItemInfo& item);
    // Whether the item may be bought with coins (`gems` false) or gems: only by the controls
    // its unlock type shows. A reward-only item is never sold.
    static bool Sells(const ItemInfo& item, bool gems);
};

}  // namespace skirmish
