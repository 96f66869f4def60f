/*
 * Pins the contract between the code and the stored preferences: the exact text of each key
 * listed, the value read when nothing is stored, and the limits on what is counted or read back.
 * The key texts are compared without a store. The other tests first create a temporary store,
 * which the key objects then read and write without being handed it, so it must exist before the
 * first Get or Set.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

// Key texts are what players' stores hold: a changed text orphans saved progress.
TEST(PrefKeys, BuiltKeysSpellTheirNumbersPlainly) {
    struct Case {
        std::string built;
        std::string expected;
    };
    // Weapon keys put "skin" or an underscore between their two numbers, which keeps pairs apart:
    // 3 and 12 give "3skin12", while 31 and 2 would give "31skin2". uStars joins its numbers
    // directly and has no such protection. The weapon flag is spelled "True" or "False" with a
    // capital.
    const std::vector<Case> cases = {
        {prefs::uStars(1, 12), "uStars112"},
        {prefs::uStars(11, 2), "uStars112"},  // the known collision, harmless below ten maps
        {prefs::uStars(0, 3), "uStars03"},
        {prefs::uLevels(0), "uLevels0"},
        {prefs::uLevels(12), "uLevels12"},
        {prefs::uCharacters(4), "uCharacters4"},
        {prefs::uPrimaryWeapons(0, 0), "uPrimaryWeapons0skin0"},
        {prefs::uSecondaryWeapons(3, 12), "uSecondaryWeapons3skin12"},
        {prefs::VideoAdsForChr(2), "VideoAdsForChr2"},
        {prefs::VideoAdsForWeapon(true, 3, 1), "VideoAdsForWeaponTrue_3_1"},
        {prefs::VideoAdsForWeapon(false, 10, 0), "VideoAdsForWeaponFalse_10_0"},
        {prefs::VideoAdsForItem("gemPack"), "VideoAdsForItemgemPack"},
        {prefs::FreeBpReward(7), "FreeBpReward7"},
        {prefs::PremiumBpReward(30), "PremiumBpReward30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.built, c.expected);
    }
}

TEST(PrefKeys, EnumerationMembersNameTheirKeys) {
    EXPECT_EQ(PrefKey(InfoPrefs::playerName), "playerName");
    EXPECT_EQ(PrefKey(InfoPrefs::playerRank), "playerRank");
    EXPECT_EQ(PrefKey(InfoPrefs::playerAvatar), "playerAvatar");
    EXPECT_EQ(PrefKey(InfoPrefs::playerBorder), "playerBorder");
    EXPECT_EQ(PrefKey(InfoPrefs::playerFlag), "playerFlag");
    EXPECT_EQ(PrefKey(InfoPrefs::playerRankXp), "playerRankXp");
    EXPECT_EQ(PrefKey(InfoPrefs::playerLevelXp), "playerLevelXp");
    EXPECT_EQ(PrefKey(InfoPrefs::fragGreanades), "fragGreanades");
    const std::vector<std::string> stats = {
        "MPmatches",  "MPwins",   "MPdeaths",     "MPkills",    "MPheadshots",  "MPwinstreak",
        "LvlMatches", "LvlKills", "LvlHeadshots", "LvlCleared", "GrenadesUsed", "MedikitUsed"};
    // The index is cast to the enumeration, so this pins the order of the members as well as their
    // texts: stats[0] must belong to the member with value 0. A member inserted in the middle
    // shifts the later ones and fails here, but one added at the end is not checked until the list
    // grows too.
    for (std::size_t i = 0; i < stats.size(); ++i) {
        EXPECT_EQ(PrefKey(static_cast<StatsPrefs>(i)), stats[i]) << "StatsPrefs " << i;
    }
    const std::vector<std::string> basic = {"uStage",          "uLevels",
                                            "uCharacters",     "selectedCharacter",
                                            "uPrimaryWeapons", "uSecondaryWeapons"};
    for (std::size_t i = 0; i < basic.size(); ++i) {
        EXPECT_EQ(PrefKey(static_cast<BasicPrefs>(i)), basic[i]) << "BasicPrefs " << i;
    }
}

TEST(PrefKeys, AFreshInstallReadsTheAgreedDefaults) {
    // Starts empty, so each Get below has to fall back on the key's own default.
    engine::TemporaryPreferenceStore temporary;
    EXPECT_EQ(prefs::Quality.Get(), 2);
    EXPECT_EQ(prefs::Sfx.Get(), 1);
    EXPECT_EQ(prefs::Music.Get(), 1);
    EXPECT_FLOAT_EQ(prefs::Senstivity.Get(), 0.5f);
    EXPECT_EQ(prefs::primaryWeapon.Get(), 5);
    EXPECT_EQ(prefs::secondaryWeapon.Get(), 1);
    EXPECT_EQ(prefs::healthKits.Get(), 0);
    EXPECT_EQ(prefs::playerName.Get(), "");
    EXPECT_EQ(temporary.store().PendingCount(), 0u);  // reading seeds nothing
}

TEST(PrefKeys, ACounterStopsAtThe32BitLimitsInsteadOfWrapping) {
    engine::TemporaryPreferenceStore temporary;
    engine::LogCapture log;
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

    // One below the limit, so the first Add lands exactly on it and must not warn. Only the
    // second, which would go past it, is held and logged.
    prefs::TotalHeadShots.Set(kMax - 1);
    EXPECT_EQ(prefs::TotalHeadShots.Add(1), kMax);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "TotalHeadShots"));
    EXPECT_EQ(prefs::TotalHeadShots.Add(1), kMax);
    EXPECT_EQ(prefs::TotalHeadShots.Get(), kMax);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'TotalHeadShots'"));

    // The third argument is the default. With nothing stored the count starts at kMin + 2, and
    // taking 5 away would end three below the lowest value, so it is held at kMin.
    EXPECT_EQ(AddToStoredInt("uLevels3", -5, kMin + 2), kMin);
    EXPECT_EQ(AddToStoredInt("uLevels4", 7, 3), 10);  // a missing key starts from its default
}

// A store holding a long text (damaged, or edited by hand) must not hand it on: the name goes
// into every scoreboard row, kill-log line and name tag, each frame.
TEST(PrefKeys, EveryTextKeyReadsBackNoMoreThanItsBound) {
    // The bound is written out here and not read from the key, so a changed limit fails the test.
    // Holding the key by reference means the shared key object itself is tested.
    struct Case {
        const TextPref& pref;
        std::size_t bound;
    };
    const Case cases[] = {
        {prefs::playerName, 48},
        {prefs::lastFreeSpinUsed, 20},
    };
    for (const Case& c : cases) {
        // A new store and a new log for each case, so a warning can only come from the key being
        // tested.
        engine::TemporaryPreferenceStore temporary;
        engine::LogCapture log;
        // One-byte characters, so cutting at a byte count and cutting between characters give the
        // same text.
        const std::string stored(10'000, '7');
        c.pref.Set(stored);
        EXPECT_EQ(c.pref.Get(), stored.substr(0, c.bound)) << c.pref.key;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'" + std::string(c.pref.key) +
                                                                "' holds 10000 bytes of text, "
                                                                "more than the " +
                                                                std::to_string(c.bound)))
            << c.pref.key;
        c.pref.Set(stored.substr(0, c.bound));
        EXPECT_EQ(c.pref.Get(), stored.substr(0, c.bound)) << "a text at its bound reads whole";
    }
}

}  // namespace
}  // namespace skirmish
