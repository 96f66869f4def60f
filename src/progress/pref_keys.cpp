/*
 * Connects typed preference keys to the current PreferenceStore and builds the names of numbered
 * keys. The accessors look the store up on each call and keep no copy of a value. The functions in
 * prefs only compose strings, so reading or writing under those names is left to the caller.
 */
#include "progress/pref_keys.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/prefs/bounded_read.h"
#include "platform/prefs/preference_store.h"

namespace skirmish {
namespace {

using engine::PreferenceStore;

std::string Join(std::string_view head, int number) {
    return std::string(head) + std::to_string(number);
}

}  // namespace

// Reads, adds and writes back without flushing, and returns the value written. That can be less
// than asked for: 2147483600 plus 100 stores and returns 2147483647.
std::int32_t AddToStoredInt(std::string_view key, std::int64_t delta, std::int32_t defaultValue) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    PreferenceStore& store = PreferenceStore::Current();
    const std::int64_t current = store.GetInt(key, defaultValue);
    std::int64_t sum = current + delta;
    // Has to come before the casts below, which would otherwise narrow an out-of-range sum.
    if (sum > kMax || sum < kMin) {
        const std::int64_t limit = sum > kMax ? kMax : kMin;
        engine::Log::Warning("preference '" + std::string(key) + "': " + std::to_string(current) +
                             " + " + std::to_string(delta) + " is past the 32-bit range; kept at " +
                             std::to_string(limit));
        sum = limit;
    }
    store.SetInt(key, static_cast<std::int32_t>(sum));
    return static_cast<std::int32_t>(sum);
}

std::int32_t IntPref::Get(std::int32_t fallback) const {
    return PreferenceStore::Current().GetInt(key, fallback);
}
// Does not flush; a caller that wants the value committed does so itself, as
// EditProfileSystem::Save does after its four writes.
void IntPref::Set(std::int32_t value) const {
    PreferenceStore::Current().SetInt(key, value);
}
bool IntPref::Exists() const {
    return PreferenceStore::Current().HasKey(key);
}

float FloatPref::Get() const {
    return PreferenceStore::Current().GetFloat(key, defaultValue);
}
void FloatPref::Set(float value) const {
    PreferenceStore::Current().SetFloat(key, value);
}

std::string TextPref::Get() const {
    return engine::ReadBoundedText(PreferenceStore::Current(), key, defaultValue, maxBytes);
}
// Passes the text on without applying maxBytes, which is used only when reading. EditProfileSystem
// shortens a typed name before it gets here.
void TextPref::Set(std::string_view value) const {
    PreferenceStore::Current().SetString(key, value);
}
bool TextPref::Exists() const {
    return PreferenceStore::Current().HasKey(key);
}

namespace prefs {

std::string uLevels(int map) {
    return Join(PrefKey(BasicPrefs::uLevels), map);
}

// Map 2, level 5 gives "uStars25".
std::string uStars(int map, int level) {
    return Join("uStars", map) + std::to_string(level);
}

std::string uCharacters(int character) {
    return Join(PrefKey(BasicPrefs::uCharacters), character);
}

// The word "skin" separates the two numbers: weapon 3, skin 1 ends in "3skin1".
std::string uPrimaryWeapons(int weapon, int skin) {
    return Join(PrefKey(BasicPrefs::uPrimaryWeapons), weapon) + Join("skin", skin);
}

std::string uSecondaryWeapons(int weapon, int skin) {
    return Join(PrefKey(BasicPrefs::uSecondaryWeapons), weapon) + Join("skin", skin);
}

std::string VideoAdsForChr(int character) {
    return Join("VideoAdsForChr", character);
}

// Primary weapon 3 with skin 1 gives "VideoAdsForWeaponTrue_3_1". These strings name stored
// values, so changing their form would leave existing entries unread.
std::string VideoAdsForWeapon(bool primary, int weapon, int skin) {
    return std::string("VideoAdsForWeapon") + (primary ? "True" : "False") + Join("_", weapon) +
           Join("_", skin);
}

std::string VideoAdsForItem(std::string_view itemKey) {
    return "VideoAdsForItem" + std::string(itemKey);
}

std::string FreeBpReward(int tier) {
    return Join("FreeBpReward", tier);
}

std::string PremiumBpReward(int tier) {
    return Join("PremiumBpReward", tier);
}

}  // namespace prefs
}  // namespace skirmish
