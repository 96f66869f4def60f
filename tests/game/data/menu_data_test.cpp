// The menus' asset: the shipped one, and a damaged one refused naming the file and the field.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "data/asset_registry.h"
#include "data/data_error.h"
#include "data/menu_data.h"
#include "platform/core/engine.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/match_scene.h"

namespace skirmish {
namespace {

// Builds a JSON array of identical modes. The comma goes before every row but the first, so 0
// gives an empty array and 2 gives two rows with one comma between them.
std::string Modes(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
        rows += std::string(i ? "," : "") + R"({"modeName": "M", "modeTip": "T"})";
    }
    return "[" + rows + "]";
}

// Ties the menu's lists to the code that uses them: a map or mode added on one side only fails
// here.
TEST(MenuData, TheShippedAssetNamesEveryMapAndMode) {
    engine::Engine engine;
    const MenuDataAsset menu = data::AssetRegistry::Current().Get<MenuData>();
    EXPECT_EQ(static_cast<int>(menu->_maps.size()), AvailableMapCount());
    EXPECT_EQ(menu->_modes.size(), MenuData::kModeCount);
    EXPECT_EQ(menu->_maps[0].levelsToUnlock, 0);  // nothing comes before the first map
}

// Each case has one defect and is otherwise complete, so the field named in the message can only
// come from that defect.
TEST(MenuData, ADamagedFileIsRefusedNamingTheField) {
    const std::string map = R"({"_mapName": "A", "_mapSp": "a", "levelsToUnlock": 0})";
    struct Case {
        std::string json;
        const char* field;
    };
    // Seven modes are the accepted number, which is why the cases about maps use Modes(7) and the
    // case about modes uses Modes(6). The last text cannot be parsed at all, so there is no field
    // to name and the file's own name is expected instead.
    const Case cases[] = {
        {R"({"_modes": )" + Modes(7) + "}", "_maps"},
        {R"({"_maps": [], "_modes": )" + Modes(7) + "}", "_maps"},
        {R"({"_maps": [)" + map + R"(], "_modes": )" + Modes(6) + "}", "_modes"},
        {R"({"_maps": [{"_mapName": "A", "_mapSp": "a", "levelsToUnlock": "ten"}], "_modes": )" +
             Modes(7) + "}",
         "levelsToUnlock"},
        {R"({"_maps": [{"_mapName": "A", "_mapSp": "../up", "levelsToUnlock": 0}], "_modes": )" +
             Modes(7) + "}",
         "_mapSp"},
        {R"({"_maps": [{"_mapName": "A", "_mapSp": "a", "levelsToUnlock": 51}], "_modes": )" +
             Modes(7) + "}",
         "levelsToUnlock"},
        {R"({"_maps": [)" + map + R"(], "_modes": )" + Modes(7) + R"(, "extra": 1})", "extra"},
        {"{", "menus.json"},
    };
    engine::TemporaryFolder folder;
    const auto file = folder.path() / "menus.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Replaces the previous case's file and closes it before the load, as the stream lives
        // only for this statement.
        std::ofstream(file) << c.json;
        try {
            LoadMenuData(file);
            ADD_FAILURE() << "accepted";
        } catch (const data::DataError& e) {
            const std::string message = e.what();
            // The full path is required in every case, next to the field.
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace skirmish
