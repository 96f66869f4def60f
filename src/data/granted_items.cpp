/*
 * Loads the shop's offers and a battle-pass track, both built from the same kind of granted item.
 * LoadShopItems and LoadBattlePassRewards open the file and walk its list, and ReadItem turns the
 * item part into a lastUnlockedItem and checks it against the catalogue. The catalogue therefore
 * has to be loaded before either function is called. A fault ends the load through Fail, so a
 * partly read list is not returned.
 */
#include "data/granted_items.h"

#include <set>

#include "data/field_bounds.h"
#include "data/json_reader.h"

namespace skirmish {

namespace {

// Matches the text against the names in order and gathers those passed over, so the failure can
// list the accepted words. An absent field yields the fallback, but an unknown word fails. Fail
// must not return, since no value follows it.
template <typename E>
E ReadEnum(data::JsonReader& in, const std::string& field,
           const std::vector<std::pair<const char*, E>>& names, E fallback) {
    if (!in.Has(field)) {
        in.Get<std::string>(field, {});  // marks the field read
        return fallback;
    }
    const std::string text = in.Require<std::string>(field);
    std::string known;
    for (const auto& [name, value] : names) {
        if (text == name) {
            return value;
        }
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    in.Fail(field, "is \"" + text + "\"; expected one of " + known);
}

std::string ReadPicture(data::JsonReader& in, const std::string& field,
                        const std::filesystem::path& sprites) {
    std::string name = in.GetText(field, {}, data::kOptionalPictureText);
    // An empty name means no picture and is allowed; "coin" would need coin.png in the sprites
    // folder.
    if (!name.empty() && !std::filesystem::is_regular_file(sprites / (name + ".png"))) {
        in.Fail(field, "names the picture \"" + name + "\", which is not in " + sprites.string());
    }
    return name;
}

// Reads the fields first and checks references afterwards, because which of them matter depends on
// _itemtype. A character item's weapon number, for example, is range checked but not looked up.
lastUnlockedItem ReadItem(data::JsonReader in, const ItemCatalogue& catalogue,
                          const std::filesystem::path& sprites) {
    lastUnlockedItem item;
    item.showcontent = in.Get<bool>("showcontent", false);
    item._name = in.RequireText("_name", data::kNameText);
    item._itemtype = ReadEnum<unlockeditemtype>(in, "_itemtype",
                                                {{"weapon", unlockeditemtype::weapon},
                                                 {"character", unlockeditemtype::character},
                                                 {"other", unlockeditemtype::other}},
                                                unlockeditemtype::other);
    // This is a position in the primary or secondary list, not the _weaponId stored in the
    // catalogue entry.
    item._weaponid = in.GetInRange<int>("_weaponid", 0, 0);
    item.skinId = in.GetInRange<int>("skinId", 0, 0);
    item.isPrimary = in.Get<bool>("isPrimary", false);
    item._characterId = in.GetInRange<int>("_characterId", 0, 0);
    item._value = in.GetInRange<int>("_value", 0, 0, 1000000);
    item._addvalue = in.Get<bool>("_addvalue", false);
    item._sp = ReadPicture(in, "_sp", sprites);
    // An entry without _itemtype counts as other, so it must also carry a _value above 0.
    switch (item._itemtype) {
        case unlockeditemtype::weapon:
            if (!catalogue.Weapon(item.isPrimary, item._weaponid)) {
                in.Fail("_weaponid", "names " +
                                         std::string(item.isPrimary ? "primary" : "secondary") +
                                         " weapon " + std::to_string(item._weaponid) +
                                         ", which the catalogue does not hold");
            }
            // The skin is looked up after the weapon so that a bad weapon number is reported under
            // its own field.
            if (!catalogue.Skin(item.isPrimary, item._weaponid, item.skinId)) {
                in.Fail("skinId", "names skin " + std::to_string(item.skinId) + " of weapon " +
                                      std::to_string(item._weaponid) +
                                      ", which the catalogue does not hold");
            }
            break;
        case unlockeditemtype::character:
            if (!catalogue.Character(item._characterId)) {
                in.Fail("_characterId", "names character " + std::to_string(item._characterId) +
                                            ", which the catalogue does not hold");
            }
            break;
        case unlockeditemtype::other:
            if (item._value <= 0) {
                in.Fail("_value", "must be above 0 for an other item, or it grants nothing");
            }
            break;
    }
    in.Finish();
    return item;
}

std::filesystem::path SpritesBeside(const std::filesystem::path& file) {
    return file.parent_path() / "sprites";
}

}  // namespace

std::vector<ShopItem> LoadShopItems(const std::filesystem::path& file,
                                    const ItemCatalogue& catalogue) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    std::vector<ShopItem> items;
    // Holds the counter names of the videoAd offers met so far; two offers sharing one would add
    // to the same count.
    std::set<std::string> counters;
    for (data::JsonReader& in : root.Array("items", kMaxShopItems, true)) {
        ShopItem item;
        item._unlockType = ReadEnum<UnlockType>(in, "_unlockType",
                                                {{"coins", UnlockType::coins},
                                                 {"gems", UnlockType::gems},
                                                 {"reward", UnlockType::reward},
                                                 {"videoAd", UnlockType::videoAd}},
                                                UnlockType::videoAd);
        item._itemPrice = in.RequireInRange<float>("_itemPrice", 0.0f, 1000000.0f);
        item.prefsValue = in.GetText("prefsValue", {}, data::kIdentifierText);
        // Only videoAd offers need a counter; a coins offer may leave prefsValue out or repeat a
        // name.
        if (item._unlockType == UnlockType::videoAd) {
            if (item.prefsValue.empty()) {
                in.Fail("prefsValue", "is needed by a videoAd offer: it names its video counter");
            }
            if (!counters.insert(item.prefsValue).second) {
                in.Fail("prefsValue",
                        "\"" + item.prefsValue + "\" is the counter of an earlier offer already");
            }
            // The price is a video count here, so 0.5 is refused although the range above admits
            // it; a coins offer may cost 0.
            if (item._itemPrice < 1.0f) {
                in.Fail("_itemPrice", "must be at least 1 video for a videoAd offer");
            }
        }
        item._itemdetails = ReadItem(in.Object("_itemdetails"), catalogue, SpritesBeside(file));
        in.Finish();
        items.push_back(std::move(item));
    }
    root.Finish();
    return items;
}

BattlePassRewards LoadBattlePassRewards(const std::filesystem::path& file,
                                        const ItemCatalogue& catalogue) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    BattlePassRewards track;
    for (data::JsonReader& in : root.Array("_rewards", kMaxBattlePassTiers, true)) {
        // ReadItem finishes its own copy of the reader, and a tier has no fields besides the
        // item's. Order matters: the first entry becomes tier 0.
        track._rewards.push_back(ReadItem(in, catalogue, SpritesBeside(file)));
    }
    if (track._rewards.empty()) {
        root.Fail("_rewards", "needs at least one tier");
    }
    root.Finish();
    return track;
}

}  // namespace skirmish
