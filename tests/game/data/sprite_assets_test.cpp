#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/player_data.h"

namespace skirmish {
namespace {

// A picture named by a data asset but missing from assets/sprites/ would show as a blank
// square: every one must have been made (tools/make_sprites).
TEST(SpriteAssets, EveryPictureThePlayerDataNamesExists) {
    const std::filesystem::path assets(SKIRMISH_ASSET_DIR);
    const playerData data = LoadPlayerData(assets / "player_data.json");
    std::vector<std::string> names = data._avatarSprites;
    names.insert(names.end(), data._bordersSprites.begin(), data._bordersSprites.end());
    names.insert(names.end(), data._flagSprites.begin(), data._flagSprites.end());
    for (const Rank& rank : data._ranks) {
        names.push_back(rank._rankSprite);
    }
    for (const char* hud : {"health_bar", "team_marker", "map_marker", "compass_strip"}) {
        names.emplace_back(hud);
    }
    ASSERT_GT(names.size(), 40u);
    for (const std::string& name : names) {
        EXPECT_TRUE(std::filesystem::is_regular_file(assets / "sprites" / (name + ".png"))) << name;
    }
}

}  // namespace
}  // namespace skirmish
