#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/item_catalogue.h"

namespace skirmish {

// One offer of the shop: what it grants and how it is paid. For a videoAd offer the price is
// the number of completed videos it takes; "VideoAdsForItem" + `prefsValue` counts them.
struct ShopItem {
    std::string prefsValue;
    lastUnlockedItem _itemdetails;
    float _itemPrice = 0.0f;
    UnlockType _unlockType = UnlockType::videoAd;
};

// One track of the battle pass: entry i is the reward of tier i.
struct BattlePassRewards {
    std::vector<lastUnlockedItem> _rewards;
};

inline constexpr std::size_t kMaxShopItems = 48;
inline constexpr std::size_t kMaxBattlePassTiers = 100;

// Strict loading of the shop's offers and of a battle-pass track. Besides the usual faults (a
// missing, mistyped or unknown field, a picture not in assets/sprites) a reward that names a
// weapon, skin or character the catalogue lacks is a broken reference and fails with the file
// and the field's path, as does an offer whose counter key is shared with another offer.
std::vector<ShopItem> LoadShopItems(const std::filesystem::path& file,
                                    const ItemCatalogue& catalogue);
BattlePassRewards LoadBattlePassRewards(const std::filesystem::path& file,
                                        const ItemCatalogue& catalogue);

}  // namespace skirmish
