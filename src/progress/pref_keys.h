#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/field_bounds.h"

namespace skirmish {

// Every key the game keeps in the preference store, in one place, so no screen spells a key by
// hand and a typo cannot silently read a fresh default. Three enumerations name keys by their
// member names (their integer values are never stored); the records below add the value kind
// and the default a reader uses; the builders make the keys that carry numbers.

enum class InfoPrefs {
    playerName = 0,
    playerRank = 1,
    playerAvatar = 2,
    playerBorder = 3,
    playerFlag = 4,
    playerRankXp = 5,
    playerLevelXp = 6,
    playerHeadShots = 7,
    mediKits = 8,
    fragGreanades = 9,
};

enum class StatsPrefs {
    MPmatches = 0,
    MPwins = 1,
    MPdeaths = 2,
    MPkills = 3,
    MPheadshots = 4,
    MPwinstreak = 5,
    LvlMatches = 6,
    LvlKills = 7,
    LvlHeadshots = 8,
    LvlCleared = 9,
    GrenadesUsed = 10,
    MedikitUsed = 11,
};

enum class BasicPrefs {
    uStage = 0,
    uLevels = 1,
    uCharacters = 2,
    selectedCharacter = 3,
    uPrimaryWeapons = 4,
    uSecondaryWeapons = 5,
};

// The key text of a member: its name. A switch (not a table) so that a member added without its
// text is a compiler warning rather than a shifted list of keys.
constexpr std::string_view PrefKey(InfoPrefs member) {
    switch (member) {
        case InfoPrefs::playerName:
            return "playerName";
        case InfoPrefs::playerRank:
            return "playerRank";
        case InfoPrefs::playerAvatar:
            return "playerAvatar";
        case InfoPrefs::playerBorder:
            return "playerBorder";
        case InfoPrefs::playerFlag:
            return "playerFlag";
        case InfoPrefs::playerRankXp:
            return "playerRankXp";
        case InfoPrefs::playerLevelXp:
            return "playerLevelXp";
        case InfoPrefs::playerHeadShots:
            return "playerHeadShots";
        case InfoPrefs::mediKits:
            return "mediKits";
        case InfoPrefs::fragGreanades:
            return "fragGreanades";
    }
    return {};
}

constexpr std::string_view PrefKey(StatsPrefs member) {
    switch (member) {
        case StatsPrefs::MPmatches:
            return "MPmatches";
        case StatsPrefs::MPwins:
            return "MPwins";
        case StatsPrefs::MPdeaths:
            return "MPdeaths";
        case StatsPrefs::MPkills:
            return "MPkills";
        case StatsPrefs::MPheadshots:
            return "MPheadshots";
        case StatsPrefs::MPwinstreak:
            return "MPwinstreak";
        case StatsPrefs::LvlMatches:
            return "LvlMatches";
        case StatsPrefs::LvlKills:
            return "LvlKills";
        case StatsPrefs::LvlHeadshots:
            return "LvlHeadshots";
        case StatsPrefs::LvlCleared:
            return "LvlCleared";
        case StatsPrefs::GrenadesUsed:
            return "GrenadesUsed";
        case StatsPrefs::MedikitUsed:
            return "MedikitUsed";
    }
    return {};
}

constexpr std::string_view PrefKey(BasicPrefs member) {
    switch (member) {
        case BasicPrefs::uStage:
            return "uStage";
        case BasicPrefs::uLevels:
            return "uLevels";
        case BasicPrefs::uCharacters:
            return "uCharacters";
        case BasicPrefs::selectedCharacter:
            return "selectedCharacter";
        case BasicPrefs::uPrimaryWeapons:
            return "uPrimaryWeapons";
        case BasicPrefs::uSecondaryWeapons:
            return "uSecondaryWeapons";
    }
    return {};
}

// Adds `delta` to the integer under `key` (missing: `defaultValue`) and stores the sum, without
// flushing; returns it. A sum past the 32-bit range stops at the limit, with a warning naming
// the key, instead of wrapping round to the opposite sign (a huge balance turning negative).
std::int32_t AddToStoredInt(std::string_view key, std::int64_t delta, std::int32_t defaultValue);

// A fixed key holding a 32-bit integer, with the default its readers agree on.
struct IntPref {
    std::string_view key;
    std::int32_t defaultValue = 0;

    std::int32_t Get() const { return Get(defaultValue); }
    std::int32_t Get(std::int32_t fallback) const;
    void Set(std::int32_t value) const;
    // Read-modify-write of a counter (see AddToStoredInt).
    std::int32_t Add(std::int64_t delta) const { return AddToStoredInt(key, delta, defaultValue); }
    bool Exists() const;
};

struct FloatPref {
    std::string_view key;
    float defaultValue = 0.0f;

    float Get() const;
    void Set(float value) const;
};

// A text key also states the longest text the game reads back from it: a longer stored text
// (a hostile or damaged store) is read cut to that bound, with a warning, and stays in the store
// as it is until the game sets the key (engine::ReadBoundedText).
struct TextPref {
    // No bound may be left out: a text key without one would read back whatever a store holds.
    constexpr TextPref(std::string_view key, std::string_view defaultValue, std::size_t maxBytes)
        : key(key), defaultValue(defaultValue), maxBytes(maxBytes) {}

    std::string_view key;
    std::string_view defaultValue;
    std::size_t maxBytes;

    std::string Get() const;
    void Set(std::string_view value) const;
    bool Exists() const;
};

namespace prefs {

// Wallet. The coin and gem defaults are the wallet's start balances (its data asset); counters
// on screen read them with 0.
inline constexpr IntPref Coins{"Coins"};
inline constexpr IntPref Crystals{"Crystals"};
inline constexpr IntPref firstTimeUpdate{"firstTimeUpdate"};  // presence only: seeded once

// First run and consumables.
inline constexpr IntPref firstTime{"firstTime"};
inline constexpr IntPref healthKits{"healthKits"};
inline constexpr IntPref Grenades{"Grenades"};
inline constexpr IntPref firstRunKitGiven{"firstRunKitGiven"};  // 1 once the kit was granted

// Player profile and experience.
// As long as the longest name a data asset may give a bot, so the player's name fits wherever a
// bot's does (scoreboard rows, kill log, name tags).
inline constexpr TextPref playerName{PrefKey(InfoPrefs::playerName), {}, data::kNameText.maxBytes};
inline constexpr IntPref playerRank{PrefKey(InfoPrefs::playerRank)};
inline constexpr IntPref playerAvatar{PrefKey(InfoPrefs::playerAvatar)};
inline constexpr IntPref playerBorder{PrefKey(InfoPrefs::playerBorder)};
inline constexpr IntPref playerFlag{PrefKey(InfoPrefs::playerFlag)};
inline constexpr IntPref playerRankXp{PrefKey(InfoPrefs::playerRankXp)};
inline constexpr IntPref playerLevelXp{PrefKey(InfoPrefs::playerLevelXp)};

// Statistics: every one an integer counter starting at 0.
constexpr IntPref Stat(StatsPrefs member) {
    return IntPref{PrefKey(member)};
}
inline constexpr IntPref TotalHeadShots{"TotalHeadShots"};
inline constexpr IntPref TotalMissionsCompleted{"TotalMissionsCompleted"};

// Level progress.
inline constexpr IntPref ZombieLevels{"ZombieLevels"};

// Selection of character and weapons.
inline constexpr IntPref selectedCharacter{PrefKey(BasicPrefs::selectedCharacter)};
inline constexpr IntPref SelectedPrimaryWeapon{"SelectedPrimaryWeapon"};
inline constexpr IntPref SelectedPrimaryWeaponSkin{"SelectedPrimaryWeaponSkin"};
inline constexpr IntPref SelectedSecondaryWeapon{"SelectedSecondaryWeapon"};
inline constexpr IntPref SelectedSecondaryWeaponSkin{"SelectedSecondaryWeaponSkin"};
// Slots in the first-person kit's weapon order.
inline constexpr IntPref primaryWeapon{"primaryWeapon", 5};
inline constexpr IntPref secondaryWeapon{"secondaryWeapon", 1};

// Battle pass and spin wheel. The free-spin moment's default is the current time, which only
// its reader knows.
inline constexpr IntPref hasPremiumPass{"hasPremiumPass"};
// The decimal text of an unsigned 64-bit tick count: at most 20 digits.
inline constexpr TextPref lastFreeSpinUsed{"lastFreeSpinUsed", {}, 20};
inline constexpr IntPref hasFreeSpin{"hasFreeSpin"};
// The sector (plus one) of a spin paid for whose prize the turning wheel has not shown yet; 0 for
// none. Stored with the spin's cost and cleared with the prize's payment, so a game stopped
// mid-turn pays that prize when the wheel next starts, and only then.
inline constexpr IntPref spinPrizePending{"spinPrizePending"};
// The daily-rewards kit keeps its claim state under names of its own (DailyRewardsKit::
// kLastDayKey, the last day claimed, and kLastClaimKey, the moment of that claim in universal
// ticks), written in the same transaction as the claimed day's reward.

// Settings.
inline constexpr FloatPref Senstivity{"Senstivity", 0.5f};
inline constexpr IntPref Quality{"Quality", 2};
inline constexpr IntPref Sfx{"Sfx", 1};
inline constexpr IntPref Music{"Music", 1};
// The desktop's additions. Every sound's loudness, 0 (silent) to 1 (as made).
inline constexpr FloatPref MasterVolume{"MasterVolume", 1.0f};
inline constexpr IntPref Fullscreen{"Fullscreen", 0};  // 1 = the whole screen, 0 = a window
inline constexpr IntPref VSync{"VSync", 1};            // 1 = frames wait for the screen's refresh
// The player's vertical field of view in degrees when not aiming down the sights.
inline constexpr FloatPref FieldOfView{"FieldOfView", 60.0f};

// Device status panels: the page the network indicator fetches every two seconds to show
// whether and how fast the internet answers. Plain HTTP, so a name lookup and one round trip
// are what is timed, not an encryption handshake; only http:// and https:// addresses are
// fetched (anything else shows as no signal, with a warning naming the stored value).
inline constexpr TextPref networkProbeAddress{"networkProbeAddress", "http://example.com/", 512};

// How hard the bots that fight the player are: 0 easy, 1 normal (the data as shipped), 2 hard.
// Any other stored number reads as normal, with a warning naming the key.
inline constexpr IntPref BotDifficulty{"BotDifficulty", 1};
// 1: the level follows the player's recent results (see Difficulty::RecordResult).
inline constexpr IntPref BotDifficultyAdaptive{"BotDifficultyAdaptive", 0};
// The adaptive rule's recent results, oldest first, one letter a match: W a win, L a loss. Cleared
// whenever the level moves; other letters are ignored when read.
inline constexpr TextPref BotDifficultyRecent{"BotDifficultyRecent", {}, 8};
// 1: team colours that differ in lightness as well as hue, and team shapes on the markers.
inline constexpr IntPref ColourBlindTeams{"ColourBlindTeams", 0};

// Read by the first-person kit when the player is created; the game never writes it.
inline constexpr IntPref GameType{"Game Type"};

// Built keys: a head followed by plain decimal numbers, no padding. All hold integers with the
// default 0 (counters, or flags that are set when they hold 1).

// Campaign levels cleared on a map.
std::string uLevels(int map);
// Best stars of a level. Map and level follow each other with no separator, so map 1 level 12
// and map 11 level 2 are both "uStars112": harmless while there are fewer than ten maps.
std::string uStars(int map, int level);
std::string uCharacters(int character);
// "uPrimaryWeapons" + weapon + "skin" + skin, and the same for secondary weapons.
std::string uPrimaryWeapons(int weapon, int skin);
std::string uSecondaryWeapons(int weapon, int skin);
std::string VideoAdsForChr(int character);
// "VideoAdsForWeapon" + "True" (primary) or "False" + "_" + weapon + "_" + skin.
std::string VideoAdsForWeapon(bool primary, int weapon, int skin);
// The shop record names its own counter.
std::string VideoAdsForItem(std::string_view itemKey);
std::string FreeBpReward(int tier);
std::string PremiumBpReward(int tier);

}  // namespace prefs
}  // namespace skirmish
