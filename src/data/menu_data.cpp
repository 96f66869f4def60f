/*
 * Reads the texts, pictures and unlock counts that the menus and loading screen show for maps and
 * modes. Rows carry no id, so their order in the file is their meaning: a map's place is its
 * index, and a mode's place decides which mode it describes.
 */
#include "data/menu_data.h"

#include <string>

#include "data/field_bounds.h"
#include "data/json_reader.h"

namespace skirmish {

namespace {

// A sentence under the mode's title on the loading screen.
constexpr data::TextBound kTipText{"a tip", 160, data::TextForm::Line};
constexpr std::size_t kMaxMaps = 16;

}  // namespace

MenuData LoadMenuData(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    MenuData menu;
    for (data::JsonReader& row : root.Array("_maps", kMaxMaps)) {
        MenuData::Map map;
        map._mapName = row.RequireText("_mapName", data::kNameText);
        map._mapSp = row.RequireText("_mapSp", data::kPictureText);
        // Required, so the default of 10 in MenuData::Map never stands in for a missing value.
        map.levelsToUnlock = row.RequireInRange("levelsToUnlock", 0, 50);
        row.Finish();
        menu._maps.push_back(std::move(map));
    }
    if (menu._maps.empty()) {
        root.Fail("_maps", "lists no map");
    }
    for (data::JsonReader& row : root.Array("_modes", MenuData::kModeCount)) {
        MenuData::Mode mode;
        mode.modeName = row.RequireText("modeName", data::kNameText);
        mode.modeTip = row.RequireText("modeTip", kTipText);
        row.Finish();
        menu._modes.push_back(std::move(mode));
    }
    // The limit given to Array bounds the list from above; this catches a short one, such as six
    // rows.
    if (menu._modes.size() != MenuData::kModeCount) {
        root.Fail("_modes", "has " + std::to_string(menu._modes.size()) + " rows; the loading " +
                                "screen needs " + std::to_string(MenuData::kModeCount) +
                                " (campaign, zombie, tdm, ffa, shotguns, domination, knives)");
    }
    root.Finish();
    return menu;
}

}  // namespace skirmish
