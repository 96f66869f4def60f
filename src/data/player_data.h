#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace skirmish {

// One row of the rank table.
struct Rank {
    std::string _rankName;
    std::string _rankSprite;  // picture name of the rank badge
    // Rank experience needed to climb into this rank from the one below it (unused for row 0).
    int _pointstoReach = 0;
};

// The shared looks asset: the avatar, border and flag picture lists the profile and the bots
// choose from, and the rank table. Menus and matches share one loaded copy.
struct playerData {
    std::vector<std::string> _avatarSprites;
    std::vector<std::string> _bordersSprites;
    std::vector<std::string> _flagSprites;
    std::vector<Rank> _ranks;

    // Lookups that tolerate a stored or drawn index outside the lists: a record written by an
    // older asset must not crash a screen, it just shows no picture (nullptr).
    const std::string* AvatarSprite(int index) const;
    const std::string* BorderSprite(int index) const;
    const std::string* FlagSprite(int index) const;
    const Rank* RankAt(int index) const;
};

// How components hold the asset: one loaded copy, shared and never changed after load.
using PlayerDataAsset = std::shared_ptr<const playerData>;

// The rank rules read rows 0 to 15, so a shorter table is unusable.
inline constexpr int kMinimumRankCount = 16;

// Strict loading; throws data::DataError naming the file and the field at fault. Rejects empty
// picture lists (bots draw their looks from them), fewer than kMinimumRankCount ranks and a
// rank above row 0 whose _pointstoReach is not positive.
playerData LoadPlayerData(const std::filesystem::path& file);

}  // namespace skirmish
