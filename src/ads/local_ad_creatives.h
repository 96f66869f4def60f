#pragma once

#include <filesystem>
#include <vector>

#include "platform/ads/local_ad_creative.h"

namespace skirmish {

// The cards the desktop's local ad network serves: the game's own house cards for its modes,
// the battle pass and the shop's offers (assets/ad_creatives.json).
// Strict loading of {"creatives": [{"name", "headline", "body", "sprite", "color"}]}; at least
// one card. Throws data::DataError naming the file and field at fault.
std::vector<engine::LocalAdCreative> LoadLocalAdCreatives(const std::filesystem::path& file);

}  // namespace skirmish
