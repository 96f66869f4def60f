/*
 * Turns a weapons file into two lists of shared, read-only weapon records. LoadNpcWeapons opens
 * the file and reads the ranged list, then the melee list, through ReadList, which hands each
 * array entry to ReadWeapon together with the kind that list demands. Entries keep their file
 * order, so reordering the file changes which weapon an index names.
 */
#include "data/npc_weapon_data.h"

#include <string>

#include "data/json_reader.h"

namespace skirmish {

namespace {

// `melee` is the kind the enclosing list calls for, not a value taken from the entry.
NpcWeaponDataAsset ReadWeapon(data::JsonReader& entry, bool melee) {
    NpcWeaponData w;
    w._WeaponName = entry.GetText("_WeaponName", w._WeaponName, data::kNameText);
    w.damage = entry.GetInRange("damage", w.damage, 0.0f);
    w.fireDelay = entry.GetInRange("fireDelay", w.fireDelay, 0.0f, 60.0f);
    // Zero passes here because a melee weapon has no use for a magazine; the ranged case is
    // checked further down, where a gun that omits clipSize also fails, the default being 0.
    w.clipSize = entry.GetInRange("clipSize", w.clipSize, 0);
    w.accuracy = entry.GetInRange("accuracy", w.accuracy, 0.0f, 100.0f);
    // A range of nothing would leave the bot unable to ever engage.
    w.range = entry.GetInRange("range", w.range, 0.5f, 500.0f);
    w.reloadTime = entry.GetInRange("reloadTime", w.reloadTime, 0.0f, 60.0f);
    w._shootingOffset = entry.GetInRange("_shootingOffset", w._shootingOffset, -180.0f, 180.0f);
    w._RunningOffset = entry.GetInRange("_RunningOffset", w._RunningOffset, -180.0f, 180.0f);
    w._firesound = entry.GetText("_firesound", w._firesound, data::kSoundText);
    w._reloadSound = entry.GetText("_reloadSound", w._reloadSound, data::kSoundText);
    w.isMelee = entry.Get<bool>("isMelee", w.isMelee);
    w._anim = entry.GetText("_anim", w._anim, data::kAnimationText);
    // isMelee defaults to false, so a melee entry that leaves it out is refused here, while a
    // ranged entry may omit it.
    if (w.isMelee != melee) {
        entry.Fail("isMelee",
                   melee ? "must be true in the melee list" : "must be false in the ranged list");
    }
    // A gun with an empty magazine would reload forever without firing.
    if (!melee && w.clipSize < 1) {
        entry.Fail("clipSize", "a ranged weapon needs at least one shot per magazine");
    }
    entry.Finish();
    return std::make_shared<const NpcWeaponData>(std::move(w));
}

std::vector<NpcWeaponDataAsset> ReadList(data::JsonReader& root, const char* field, bool melee) {
    std::vector<NpcWeaponDataAsset> list;
    for (data::JsonReader& entry : root.Array(field, data::kMaxNpcWeaponsPerList)) {
        list.push_back(ReadWeapon(entry, melee));
    }
    if (list.empty()) {
        root.Fail(field, "must hold at least one weapon: bots draw from it");
    }
    return list;
}

}  // namespace

NpcWeaponLists LoadNpcWeapons(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    NpcWeaponLists lists;
    lists.ranged = ReadList(root, "ranged", false);
    lists.melee = ReadList(root, "melee", true);
    root.Finish();
    return lists;
}

}  // namespace skirmish
