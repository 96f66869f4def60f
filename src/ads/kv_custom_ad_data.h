#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/color.h"

namespace skirmish {

// One advertised app of a house ad.
struct AdData {
    std::string _name;          // the app's name
    std::string _link;          // its store package id
    std::string _bannerSprite;  // banner or icon picture
    engine::Color _color = engine::colors::white;
};

// The apps the house ads cycle through (assets/house_ads.json).
struct KV_CustomAdData {
    std::vector<AdData> _ads;
};

// Strict loading of {"_ads": [{"_name", "_link", "_bannerSprite", "_color": [r, g, b, a]}]}.
// A package id that could not open a store page is refused here already, naming the entry.
// Throws data::DataError naming the file and field at fault.
KV_CustomAdData LoadCustomAdData(const std::filesystem::path& file);

}  // namespace skirmish
