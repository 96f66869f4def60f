/*
 * Builds the catalogue of characters and weapons with their skins from JSON files, and answers
 * lookups by position. LoadItemCatalogue loads the characters and the two weapon lists, then
 * checks that the weapon lists hold what a fresh profile owns. ReadItemInfo reads the fields that
 * characters and weapon skins share, and its callers add looks and stats before finishing the
 * reader. Weapon entries are also checked against the kit weapons file, which decides the ids that
 * exist. The lookups return pointers into the catalogue, or null for a number outside the list.
 */
#include "data/item_catalogue.h"

#include <set>
#include <string>

#include "data/json_reader.h"
#include "data/kit_weapons.h"

namespace skirmish {

namespace {

// Lists long enough for any catalogue a player could work through, short enough that a damaged
// file cannot make a screen build thousands of buttons.
constexpr std::size_t kMaxCharacters = 64;
constexpr std::size_t kMaxWeapons = 64;
constexpr std::size_t kMaxSkins = 32;
constexpr int kMaxPrice = 1000000;
constexpr int kMaxVideos = 100;
constexpr data::TextBound kDescriptionText{"a description", 200, data::TextForm::Line, true};
constexpr data::TextBound kTipText{"a tip", 120, data::TextForm::Line};

template <typename E>
struct Named {
    const char* name;
    E value;
};

// N is deduced from the table, so a new row is picked up without another edit. Names are compared
// exactly: "smg" fails, and the error lists Smg, Assault and the rest.
template <typename E, std::size_t N>
E ReadEnum(data::JsonReader& r, const std::string& field, E fallback, const Named<E> (&names)[N]) {
    if (!r.Has(field)) {
        return fallback;
    }
    const std::string text = r.Require<std::string>(field);
    std::string known;
    for (const Named<E>& n : names) {
        if (text == n.name) {
            return n.value;
        }
        known += (known.empty() ? "" : ", ") + std::string(n.name);
    }
    r.Fail(field, "\"" + text + "\" is not one of " + known);
}

// A new enum value must get a row in its table before a file can name it.
constexpr Named<UnlockType> kUnlockTypes[] = {{"coins", UnlockType::coins},
                                              {"gems", UnlockType::gems},
                                              {"reward", UnlockType::reward},
                                              {"videoAd", UnlockType::videoAd}};
constexpr Named<KV_WeaponType> kWeaponTypes[] = {
    {"Smg", KV_WeaponType::Smg},       {"Assault", KV_WeaponType::Assault},
    {"Sniper", KV_WeaponType::Sniper}, {"Shotgun", KV_WeaponType::Shotgun},
    {"Pistol", KV_WeaponType::Pistol}, {"Melee", KV_WeaponType::Melee}};
constexpr Named<Headgear> kHeadgear[] = {{"Helmet", Headgear::Helmet},   {"Beret", Headgear::Beret},
                                         {"Cap", Headgear::Cap},         {"Hood", Headgear::Hood},
                                         {"Bandana", Headgear::Bandana}, {"Bare", Headgear::Bare}};
constexpr Named<SkinPattern> kPatterns[] = {{"Plain", SkinPattern::Plain},
                                            {"Bands", SkinPattern::Bands},
                                            {"TwoTone", SkinPattern::TwoTone},
                                            {"Tiger", SkinPattern::Tiger},
                                            {"Digital", SkinPattern::Digital}};
constexpr Named<SkinFinish> kFinishes[] = {
    {"Matte", SkinFinish::Matte}, {"Polished", SkinFinish::Polished}, {"Glow", SkinFinish::Glow}};

engine::Color ReadColor(data::JsonReader& r, const std::string& field, engine::Color fallback) {
    if (!r.Has(field)) {
        return fallback;
    }
    const glm::vec3 rgb = r.Require<glm::vec3>(field);
    for (int i = 0; i < 3; ++i) {
        // The negated form also refuses NaN, for which both comparisons are false.
        if (!(rgb[i] >= 0.0f && rgb[i] <= 1.0f)) {
            r.Fail(field, "each of red, green and blue must lie between 0 and 1");
        }
    }
    return {rgb, 1.0f};
}

// A picture the asset names must exist, or its button would show a blank square.
std::string ReadPicture(data::JsonReader& r, const std::string& field,
                        const std::filesystem::path& sprites) {
    std::string name = r.GetText(field, {}, data::kOptionalPictureText);
    if (!name.empty() && !std::filesystem::is_regular_file(sprites / (name + ".png"))) {
        r.Fail(field, "names the picture \"" + name + "\", which is not in " + sprites.string());
    }
    return name;
}

// Reads what PlayerSkin and WeaponSkin have in common. It leaves the reader unfinished, because
// the caller still has to read "look", and "_stats" for a weapon skin; a Finish here would reject
// those as unknown fields.
template <typename Item>
Item ReadItemInfo(data::JsonReader& r, const std::filesystem::path& sprites) {
    // The price is read first because the constructor takes it; without itemPrice it is 10.
    Item item(r.GetInRange<int>("itemPrice", 10, 0, kMaxPrice));
    item.itemName = r.RequireText("itemName", data::kNameText);
    item.itemDescription = r.GetText("itemDescription", {}, kDescriptionText);
    item._unlockType = ReadEnum(r, "_unlockType", UnlockType::coins, kUnlockTypes);
    item._unlockTip = r.GetText("_unlockTip", item._unlockTip, kTipText);
    item.videoAdcount = r.GetInRange<int>("videoAdcount", 0, 0, kMaxVideos);
    // The count defaults to 0, so a videoAd item that leaves it out fails here, while a coins item
    // passes.
    if (item._unlockType == UnlockType::videoAd && item.videoAdcount < 1) {
        r.Fail("videoAdcount", "a videoAd item needs at least 1 video");
    }
    item._itemSprite = ReadPicture(r, "_itemSprite", sprites);
    return item;
}

CharacterLook ReadCharacterLook(data::JsonReader r) {
    CharacterLook look;
    look.uniform = ReadColor(r, "uniform", look.uniform);
    look.trousers = ReadColor(r, "trousers", look.trousers);
    look.skin = ReadColor(r, "skin", look.skin);
    look.gear = ReadColor(r, "gear", look.gear);
    look.headgear = ReadEnum(r, "headgear", look.headgear, kHeadgear);
    look.goggles = r.Get<bool>("goggles", false);
    look.height = r.GetInRange<float>("height", 1.0f, 0.85f, 1.15f);
    look.bulk = r.GetInRange<float>("bulk", 1.0f, 0.8f, 1.3f);
    r.Finish();
    return look;
}

// Finishes its own reader, so a stray field inside "look" is caught here, apart from the skin's
// other fields.
SkinLook ReadSkinLook(data::JsonReader r) {
    SkinLook look;
    look.body = ReadColor(r, "body", look.body);
    look.furniture = ReadColor(r, "furniture", look.furniture);
    look.barrel = ReadColor(r, "barrel", look.barrel);
    look.accent = ReadColor(r, "accent", look.accent);
    look.pattern = ReadEnum(r, "pattern", look.pattern, kPatterns);
    look.finish = ReadEnum(r, "finish", look.finish, kFinishes);
    r.Finish();
    return look;
}

// Unlike the look fields, the stats have no fallback: a skin that lacks one fails to load.
KV_WeaponStats ReadStats(data::JsonReader r) {
    KV_WeaponStats s;
    // The bars are full at 150, 150, 500 and 150.
    s._damage = r.RequireInRange<int>("_damage", 0, 150);
    s._magCapacity = r.RequireInRange<int>("_magCapacity", 0, 150);
    s._range = r.RequireInRange<int>("_range", 0, 500);
    s._fireRate = r.RequireInRange<int>("_fireRate", 0, 150);
    r.Finish();
    return s;
}

std::filesystem::path SpritesBeside(const std::filesystem::path& file) {
    return file.parent_path() / "sprites";
}

}  // namespace

// The number is a position in the chosen list, not a _weaponId: with 9 weapons, 0 to 8 find an
// entry and 9 or -1 gives null. The pointer leads into the list's own storage, so it lasts until
// that list is changed or destroyed.
const WeaponModelData* ItemCatalogue::Weapon(bool isPrimary, int weapon) const {
    const auto& list = List(isPrimary)._weapons;
    return weapon >= 0 && weapon < static_cast<int>(list.size())
               ? &list[static_cast<std::size_t>(weapon)]
               : nullptr;
}

// An unknown weapon ends the test before _skins is touched, so a bad weapon and a bad skin both
// give null.
const WeaponSkin* ItemCatalogue::Skin(bool isPrimary, int weapon, int skin) const {
    const WeaponModelData* w = Weapon(isPrimary, weapon);
    return w && skin >= 0 && skin < static_cast<int>(w->_skins.size())
               ? &w->_skins[static_cast<std::size_t>(skin)]
               : nullptr;
}

// The id is the character's position in the file, so reordering the file changes which character
// an id means.
const PlayerSkin* ItemCatalogue::Character(int id) const {
    return id >= 0 && id < static_cast<int>(characters._skins.size())
               ? &characters._skins[static_cast<std::size_t>(id)]._skin
               : nullptr;
}

PlayerSkinsData LoadPlayerSkins(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    PlayerSkinsData asset;
    for (data::JsonReader& entry : root.Array("_skins", kMaxCharacters)) {
        // The character sits one level down, in "_skin", so two readers are open and both must be
        // finished to catch unknown fields at either level.
        data::JsonReader skin = entry.Object("_skin");
        DPlayerSkinData d;
        d._skin = ReadItemInfo<PlayerSkin>(skin, SpritesBeside(file));
        d._skin.look = ReadCharacterLook(skin.Object("look"));
        skin.Finish();
        entry.Finish();
        asset._skins.push_back(std::move(d));
    }
    root.Finish();
    if (asset._skins.empty()) {
        root.Fail("_skins", "needs at least one character: a fresh profile owns character 0");
    }
    return asset;
}

WeaponsToUseData LoadWeaponsToUse(const std::filesystem::path& file,
                                  const std::filesystem::path& kitWeapons) {
    // The checks on _weaponId below need the number of kit weapons and their kinds, so this list
    // is loaded first.
    const std::vector<engine::KitWeaponDefinition> kit = LoadKitWeapons(kitWeapons);
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    WeaponsToUseData asset;
    std::set<int> ids;
    for (data::JsonReader& entry : root.Array("_weapons", kMaxWeapons)) {
        WeaponModelData w;
        w._weaponName = entry.RequireText("_weaponName", data::kNameText);
        w._weaponId = entry.RequireInRange<int>("_weaponId", 0);
        // An id is an index into kit: with 12 weapons, 11 is the highest accepted. This test must
        // come before kit is indexed below.
        if (w._weaponId >= static_cast<int>(kit.size())) {
            entry.Fail("_weaponId", std::to_string(w._weaponId) + " names no weapon of " +
                                        kitWeapons.string() + ", which holds " +
                                        std::to_string(kit.size()));
        }
        const engine::KitWeaponDefinition& gun = kit[static_cast<std::size_t>(w._weaponId)];
        if (gun.isGrenade || gun.melee) {
            entry.Fail("_weaponId", std::to_string(w._weaponId) + " is \"" + gun.name + "\" in " +
                                        kitWeapons.string() + ", not a gun a player can choose");
        }
        // insert reports false for an id already present. The set belongs to one call, so the
        // primary and secondary lists are not compared with each other.
        if (!ids.insert(w._weaponId).second) {
            entry.Fail("_weaponId", std::to_string(w._weaponId) + " is listed twice");
        }
        w._weaponSprite = ReadPicture(entry, "_weaponSprite", SpritesBeside(file));
        w._weaponType = ReadEnum(entry, "_weaponType", KV_WeaponType::Assault, kWeaponTypes);
        for (data::JsonReader& s : entry.Array("_skins", kMaxSkins)) {
            WeaponSkin skin = ReadItemInfo<WeaponSkin>(s, SpritesBeside(file));
            skin._stats = ReadStats(s.Object("_stats"));
            skin.look = ReadSkinLook(s.Object("look"));
            s.Finish();
            w._skins.push_back(std::move(skin));
        }
        if (w._skins.empty()) {
            entry.Fail("_skins", "needs at least one skin: a weapon is chosen with a skin");
        }
        entry.Finish();
        asset._weapons.push_back(std::move(w));
    }
    root.Finish();
    if (asset._weapons.empty()) {
        root.Fail("_weapons", "needs at least one weapon");
    }
    return asset;
}

// Both weapon lists are checked against the same kit file, which each LoadWeaponsToUse call reads
// for itself.
ItemCatalogue LoadItemCatalogue(const std::filesystem::path& folder) {
    const std::filesystem::path kit = folder / "kit_weapons.json";
    ItemCatalogue c;
    c.characters = LoadPlayerSkins(folder / "characters.json");
    c.primary = LoadWeaponsToUse(folder / "primary_weapons.json", kit);
    c.secondary = LoadWeaponsToUse(folder / "secondary_weapons.json", kit);
    // A fresh profile is given primary weapons 0 and 8 and secondary weapon 0 with their first
    // skins, and carries kit weapons 5 and 1 until it chooses: the lists must agree with both.
    const auto require = [](const WeaponsToUseData& list, const std::filesystem::path& file,
                            std::size_t count, int firstId) {
        // The count is checked first, so front() below has an element to read.
        if (list._weapons.size() < count) {
            throw data::DataError(
                file.string() + ": _weapons: needs at least " + std::to_string(count) +
                " weapons, as a fresh profile owns weapon " + std::to_string(count - 1));
        }
        if (list._weapons.front()._weaponId != firstId) {
            throw data::DataError(file.string() + ": _weapons[0]._weaponId: must be " +
                                  std::to_string(firstId) +
                                  ", the weapon a fresh profile carries, got " +
                                  std::to_string(list._weapons.front()._weaponId));
        }
    };
    // Position 8 needs at least 9 entries: a list of 8 fails with a message about weapon 8. Only
    // the id of the first entry is compared, not that of position 8.
    require(c.primary, folder / "primary_weapons.json", 9, kDefaultPrimaryWeaponId);
    require(c.secondary, folder / "secondary_weapons.json", 1, kDefaultSecondaryWeaponId);
    return c;
}

}  // namespace skirmish
