/*
 * Loads the picture lists and the rank table, and answers index lookups into them. LoadPlayerData
 * reads the three picture lists first, then the rank rows in file order, and checks the table's
 * length last. The lookups share At and return pointers into the asset's own vectors, so a result
 * is valid only while the asset lives and its lists stay unchanged.
 */
#include "data/player_data.h"

#include <string>

#include "data/json_reader.h"

namespace skirmish {
namespace {

// The sign is tested before the cast, since -1 converted to std::size_t would become a huge
// number. With 16 entries, indexes 0 to 15 give an element, while -1 and 16 give null.
template <typename T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

std::vector<std::string> RequirePictures(data::JsonReader& reader, const std::string& field) {
    auto pictures = reader.RequireTexts(field, data::kPictureText, data::kMaxPicturesPerList);
    if (pictures.empty()) {
        // Bots draw their looks from these lists; an empty one leaves nothing to draw.
        reader.Fail(field, "needs at least one picture name");
    }
    return pictures;
}

}  // namespace

const std::string* playerData::AvatarSprite(int index) const {
    return At(_avatarSprites, index);
}
const std::string* playerData::BorderSprite(int index) const {
    return At(_bordersSprites, index);
}
const std::string* playerData::FlagSprite(int index) const {
    return At(_flagSprites, index);
}
const Rank* playerData::RankAt(int index) const {
    return At(_ranks, index);
}

playerData LoadPlayerData(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    playerData asset;
    asset._avatarSprites = RequirePictures(root, "_avatarSprites");
    asset._bordersSprites = RequirePictures(root, "_bordersSprites");
    asset._flagSprites = RequirePictures(root, "_flagSprites");
    auto rows = root.Array("_ranks", data::kMaxRanks);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        data::JsonReader& row = rows[i];
        Rank rank;
        rank._rankName = row.RequireText("_rankName", data::kNameText);
        rank._rankSprite = row.RequireText("_rankSprite", data::kPictureText);
        // A missing _pointstoReach reads as 0, which row 0 may keep but which the check below
        // refuses in later rows.
        rank._pointstoReach = row.Get<int>("_pointstoReach", 0);
        // A step that costs nothing (or pays back) would let the rank climb on no experience.
        if (i > 0 && rank._pointstoReach <= 0) {
            row.Fail("_pointstoReach", "must be positive above the first rank, got " +
                                           std::to_string(rank._pointstoReach));
        }
        row.Finish();
        asset._ranks.push_back(std::move(rank));
    }
    // Checked after the loop, so a faulty row is reported ahead of a short table: 15 good rows
    // fail here, 16 pass.
    if (asset._ranks.size() < static_cast<std::size_t>(kMinimumRankCount)) {
        root.Fail("_ranks", "holds " + std::to_string(asset._ranks.size()) +
                                " ranks; the rank rules need at least " +
                                std::to_string(kMinimumRankCount));
    }
    root.Finish();
    return asset;
}

}  // namespace skirmish
