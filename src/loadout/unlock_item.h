#pragma once

#include <string>

#include "data/item_catalogue.h"
#include "progress/grant.h"

namespace skirmish {

// The grant that hands out one item: a weapon skin or a character sets its unlock key to 1;
// an other item adds `_value` to the stock its name picks, by the first word found of "Gems",
// "Grenade" and "Medikit" (case-sensitive), and to the coins when none is found. Granting never
// asks whether the item was owned: an owned key is written again, an amount is added again.
Grant UnlockItemGrant(const lastUnlockedItem& item);

// Applies UnlockItemGrant: the shop and the battle pass grant through here.
GrantResult UnlockItem(const lastUnlockedItem& item);

// The unlock key of a weapon skin ("uPrimaryWeapons4skin2") or a character ("uCharacters3").
std::string SkinUnlockKey(bool isPrimary, int weapon, int skin);
// Whether the item behind an unlock key is owned: the key holds exactly 1 (missing reads 0).
bool IsUnlocked(const std::string& key);

// A purchase of the item behind `key` for `price` coins or gems: the charge and the unlock in
// one grant, refused whole (and nothing written) when the balance cannot pay.
GrantResult BuyWithCoins(const std::string& name, const std::string& key, int price);
GrantResult BuyWithGems(const std::string& name, const std::string& key, int price);

}  // namespace skirmish
