#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/object_template.h"

namespace skirmish {

// How a locked item is obtained. A videoAd item can also be bought with coins at its price.
enum class UnlockType { coins = 0, gems = 1, reward = 2, videoAd = 3 };
// The kind of a granted thing.
enum class unlockeditemtype { weapon = 0, character = 1, other = 2 };
// A weapon's class: editor classification only.
enum class KV_WeaponType { Smg = 0, Assault = 1, Sniper = 2, Shotgun = 3, Pistol = 4, Melee = 5 };

// What every item of the catalogue shares: its name, how it is unlocked and what it costs.
struct ItemInfo {
    ItemInfo() = default;
    explicit ItemInfo(int price) : itemPrice(price) {}

    std::string itemName;
    std::string itemDescription;
    UnlockType _unlockType = UnlockType::coins;
    std::string _unlockTip = "Can be unlocked through rewards";
    int videoAdcount = 0;     // completed videos that unlock a videoAd item
    std::string _itemSprite;  // icon on the selection buttons; empty: a swatch of the item's look

    // The price in coins or gems: both price labels show the same number.
    int cost() const { return itemPrice; }

private:
    int itemPrice = 10;
};

// Headgear of a character: the first thing that tells two soldiers apart at a distance.
enum class Headgear { Helmet, Beret, Cap, Hood, Bandana, Bare };

// A character's appearance, from which its display and in-match body are built.
struct CharacterLook {
    engine::Color uniform{0.3f, 0.35f, 0.25f, 1.0f};  // torso and arms
    engine::Color trousers{0.24f, 0.25f, 0.22f, 1.0f};
    engine::Color skin{0.86f, 0.68f, 0.55f, 1.0f};
    engine::Color gear{0.2f, 0.22f, 0.18f, 1.0f};  // headgear, gloves and boots
    Headgear headgear = Headgear::Helmet;
    bool goggles = false;
    float height = 1.0f;  // scale of the whole body
    float bulk = 1.0f;    // scale across the shoulders and hips
};

// One playable character.
struct PlayerSkin : ItemInfo {
    using ItemInfo::ItemInfo;
    CharacterLook look;
    // The character's display and in-match body, built from `look` by the scene assembly.
    engine::ObjectTemplate _skinprefab;
};

struct DPlayerSkinData {
    PlayerSkin _skin;
};

// Every playable character; the index is the character id in keys and screens.
struct PlayerSkinsData {
    std::vector<DPlayerSkinData> _skins;
};

// The four numbers the weapon screen shows as bars: display values only.
struct KV_WeaponStats {
    int _damage = 0;
    int _magCapacity = 0;
    int _range = 0;
    int _fireRate = 0;
};

// How a skin's colours lie over the weapon's parts.
enum class SkinPattern { Plain, Bands, TwoTone, Tiger, Digital };
// How the skin's surface takes the light; Glow draws its accent parts unlit, so they shine.
enum class SkinFinish { Matte, Polished, Glow };

// A skin's appearance, from which its display model and the first-person weapon's colours are
// made.
struct SkinLook {
    engine::Color body{0.24f, 0.24f, 0.26f, 1.0f};       // receiver, slide, blade
    engine::Color furniture{0.42f, 0.27f, 0.15f, 1.0f};  // stock, grip, pump
    engine::Color barrel{0.24f, 0.24f, 0.26f, 1.0f};
    engine::Color accent{0.7f, 0.72f, 0.75f, 1.0f};  // bands, sights, the pattern's second colour
    SkinPattern pattern = SkinPattern::Plain;
    SkinFinish finish = SkinFinish::Matte;
};

// One skin of one weapon.
struct WeaponSkin : ItemInfo {
    using ItemInfo::ItemInfo;
    KV_WeaponStats _stats;
    SkinLook look;
    // The skin's display model (carrying WeaponSkinMats), built by the scene assembly.
    engine::ObjectTemplate _skinprefab;
};

// One weapon of a weapon list.
struct WeaponModelData {
    std::string _weaponName;
    int _weaponId = 0;  // the weapon's place in the player's first-person weapon set
    std::string _weaponSprite;
    KV_WeaponType _weaponType = KV_WeaponType::Assault;
    std::vector<WeaponSkin> _skins;  // index = skin id
};

// A weapon list (one for primary, one for secondary weapons); the index is the weapon id in
// keys and screens, a different number from `_weaponId`.
struct WeaponsToUseData {
    std::vector<WeaponModelData> _weapons;
};

// One granted or unlocked thing: a battle-pass reward, a shop item's payload, the unit the
// unlock presentation shows.
struct lastUnlockedItem {
    bool showcontent = false;
    std::string _name = "item";  // for other items also the word that says what is granted
    unlockeditemtype _itemtype = unlockeditemtype::other;
    int _weaponid = 0;
    int skinId = 0;
    bool isPrimary = false;
    int _characterId = 0;
    int _value = 0;
    bool _addvalue = false;
    std::string _sp;
};

// The whole catalogue the menus and the match read.
struct ItemCatalogue {
    PlayerSkinsData characters;
    WeaponsToUseData primary;
    WeaponsToUseData secondary;

    const WeaponsToUseData& List(bool isPrimary) const { return isPrimary ? primary : secondary; }
    const WeaponModelData* Weapon(bool isPrimary, int weapon) const;
    const WeaponSkin* Skin(bool isPrimary, int weapon, int skin) const;
    const PlayerSkin* Character(int id) const;
};
using ItemCatalogueAsset = std::shared_ptr<const ItemCatalogue>;

// Strict loading of the three catalogue files. Throws data::DataError naming the file and field
// for a missing, mistyped or unknown field, a value out of range, an empty list, a picture that
// is not in assets/sprites, or a `_weaponId` that names no gun of the kit's weapon set
// (`kitWeapons`, kit_weapons.json). The first entry of each list must be a coin item costing
// nothing: it is what a fresh profile owns.
PlayerSkinsData LoadPlayerSkins(const std::filesystem::path& file);
WeaponsToUseData LoadWeaponsToUse(const std::filesystem::path& file,
                                  const std::filesystem::path& kitWeapons);
ItemCatalogue LoadItemCatalogue(const std::filesystem::path& folder);

}  // namespace skirmish
