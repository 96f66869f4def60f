/*
 * Pins down how CustomPrefs maps booleans and vectors onto the integers and strings of a
 * preference store, and how it reads values that do not fit. Tests write through CustomPrefs and
 * look at the raw value, or plant a raw value and read it through CustomPrefs. Both sides meet
 * because the fixture's temporary store is also the program-wide one that the static calls use.
 * The texts expected here are the saved format, so changing them affects preferences already on
 * disk.
 */
#include "platform/prefs/custom_prefs.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

class CustomPrefsTest : public ::testing::Test {
protected:
    // Asks for the store on each call instead of keeping a reference, so that tests see the new
    // store after a Reopen.
    PreferenceStore& store() { return temporary_.store(); }

    // The test framework builds a new fixture for each test, so each one starts with an empty
    // store of its own.
    engine::TemporaryPreferenceStore temporary_;
};

TEST_F(CustomPrefsTest, BooleansAreStoredAsOneAndZero) {
    CustomPrefs::SetBoolean("uCharacters0", true);
    CustomPrefs::SetBoolean("uCharacters1", false);
    // A default of -1 is neither of the stored values, so a missing key cannot pass for a written
    // one.
    EXPECT_EQ(store().GetInt("uCharacters0", -1), 1);
    EXPECT_EQ(store().GetInt("uCharacters1", -1), 0);
    // The defaults here are the opposite of what was stored, so falling back to them would fail.
    EXPECT_TRUE(CustomPrefs::GetBoolean("uCharacters0", false));
    EXPECT_FALSE(CustomPrefs::GetBoolean("uCharacters1", true));
}

TEST_F(CustomPrefsTest, AMissingBooleanReadsAsItsDefault) {
    EXPECT_TRUE(CustomPrefs::GetBoolean("missing", true));
    EXPECT_FALSE(CustomPrefs::GetBoolean("missing", false));
    EXPECT_FALSE(store().HasKey("missing"));
}

TEST_F(CustomPrefsTest, OnlyAStoredOneReadsAsTrue) {
    store().SetInt("flag", 2);
    // The key exists, so the default plays no part: 2 reads as false whichever default is passed.
    EXPECT_FALSE(CustomPrefs::GetBoolean("flag", false));
    EXPECT_FALSE(CustomPrefs::GetBoolean("flag", true));
    store().SetInt("flag", -1);
    EXPECT_FALSE(CustomPrefs::GetBoolean("flag", true));
    store().SetInt("flag", 1);  // written as a plain integer, read as a flag
    EXPECT_TRUE(CustomPrefs::GetBoolean("flag", false));
}

TEST_F(CustomPrefsTest, ABooleanKeyHoldingAnotherKindReadsAsTheDefault) {
    // The text is not converted to a number, so even "1" counts as no boolean at all.
    store().SetString("flag", "1");
    EXPECT_TRUE(CustomPrefs::GetBoolean("flag", true));
    EXPECT_FALSE(CustomPrefs::GetBoolean("flag", false));
}

TEST_F(CustomPrefsTest, Vector3IsStoredAsTextWithATrailingSeparator) {
    CustomPrefs::SetVector3("spot", glm::vec3(3.0f, 0.5f, -1.25f));
    EXPECT_EQ(store().GetString("spot"), "3|0.5|-1.25|");
    CustomPrefs::SetVector3("origin", glm::vec3(0.0f));
    EXPECT_EQ(store().GetString("origin"), "0|0|0|");
    // Numbers get just enough digits to read back as the same float: 0.1 stays "0.1", a third
    // needs "0.33333334", and very small values use an exponent.
    CustomPrefs::SetVector3("fine", glm::vec3(0.1f, 1e-7f, 1.0f / 3.0f));
    EXPECT_EQ(store().GetString("fine"), "0.1|1e-07|0.33333334|");
}

TEST_F(CustomPrefsTest, Vector2IsStoredAsTextWithATrailingSeparator) {
    CustomPrefs::SetVector2("pad", glm::vec2(12.0f, -0.75f));
    EXPECT_EQ(store().GetString("pad"), "12|-0.75|");
}

TEST_F(CustomPrefsTest, VectorsRoundTripExactly) {
    const glm::vec3 v3(0.1f, -123.456f, 1.0f / 3.0f);
    const glm::vec2 v2(-0.3f, 98765.4321f);
    CustomPrefs::SetVector3("v3", v3);
    CustomPrefs::SetVector2("v2", v2);
    EXPECT_EQ(CustomPrefs::GetVector3("v3"), v3);
    // GetVector2 returns a vec3, with z at 0 when two components were stored.
    EXPECT_EQ(CustomPrefs::GetVector2("v2"), glm::vec3(v2, 0.0f));

    // And through the file, after a restart.
    ASSERT_TRUE(store().Flush());
    // Dropping the open store forces the values to come from the file; without the flush before it
    // they would be lost.
    temporary_.Reopen();
    EXPECT_EQ(CustomPrefs::GetVector3("v3"), v3);
    EXPECT_EQ(CustomPrefs::GetVector2("v2"), glm::vec3(v2, 0.0f));
}

TEST_F(CustomPrefsTest, AMissingVectorReadsAsZeroWithoutAWarning) {
    LogCapture log;
    EXPECT_EQ(CustomPrefs::GetVector3("missing"), glm::vec3(0.0f));
    EXPECT_EQ(CustomPrefs::GetVector2("missing"), glm::vec3(0.0f));
    store().SetInt("anInt", 4);  // another kind reads as the default text
    EXPECT_EQ(CustomPrefs::GetVector3("anInt"), glm::vec3(0.0f));
    // A missing key or another kind of value is silent, unlike stored text that is too short or
    // cannot be parsed, which warns.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CustomPrefsTest, Vector2IgnoresAThirdPiece) {
    store().SetString("v", "1|2|3|");
    LogCapture log;
    // A third piece is kept as z instead of being cut off, so the same text gives (1, 2, 3)
    // through either getter.
    EXPECT_EQ(CustomPrefs::GetVector2("v"), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(CustomPrefs::GetVector3("v"), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CustomPrefsTest, TextWithoutTheTrailingSeparatorStillReads) {
    store().SetString("v", "1|2|3");
    LogCapture log;
    EXPECT_EQ(CustomPrefs::GetVector3("v"), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CustomPrefsTest, ShortTextReadsMissingComponentsAsZeroAndWarns) {
    struct Case {
        const char* text;
        glm::vec3 expected;
    };
    for (const Case& c : {Case{"1|2|", {1, 2, 0}}, Case{"1|2", {1, 2, 0}}, Case{"5", {5, 0, 0}},
                          Case{"", {0, 0, 0}}, Case{"|", {0, 0, 0}}}) {
        store().SetString("short", c.text);
        // A new capture for each case keeps the count below to a single read.
        LogCapture log;
        EXPECT_EQ(CustomPrefs::GetVector3("short"), c.expected) << "'" << c.text << "'";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'short'")) << "names the key";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + std::string(c.text) + "'"))
            << "names the text";
        // Holds for "5" too, where two components are missing: the warning is per read, not per
        // component.
        EXPECT_EQ(log.lines().size(), 1u) << "one warning per read";
    }
    store().SetString("short2", "7|");
    LogCapture log;
    EXPECT_EQ(CustomPrefs::GetVector2("short2"), glm::vec3(7, 0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'short2'"));
}

TEST_F(CustomPrefsTest, UnparsablePiecesReadAsZeroAndTheRestAreKept) {
    struct Case {
        const char* text;
        glm::vec3 expected;
    };
    // A bad piece turns to zero as a whole and the others keep their places. "1.5.5" does not read
    // as 1.5, "1||3|" keeps 3 in z, the comma in "1,5" is neither a decimal mark nor a separator,
    // and 1e99 is beyond the range of a float.
    for (const Case& c : {Case{"1|abc|3|", {1, 0, 3}}, Case{"x|y|z|", {0, 0, 0}},
                          Case{"1||3|", {1, 0, 3}}, Case{"1.5.5|2|3|", {0, 2, 3}},
                          Case{"1,5|2|3|", {0, 2, 3}}, Case{"1e99|2|3|", {0, 2, 3}}}) {
        store().SetString("bad", c.text);
        LogCapture log;
        EXPECT_EQ(CustomPrefs::GetVector3("bad"), c.expected) << "'" << c.text << "'";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'bad'")) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.text));
    }
}

TEST_F(CustomPrefsTest, BlanksAroundNumbersAreAccepted) {
    store().SetString("v", " 1 | 2.5|-3 |");
    LogCapture log;
    EXPECT_EQ(CustomPrefs::GetVector3("v"), glm::vec3(1.0f, 2.5f, -3.0f));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CustomPrefsTest, SpecialFloatsRoundTrip) {
    const float inf = std::numeric_limits<float>::infinity();
    CustomPrefs::SetVector3("v", glm::vec3(inf, -inf, std::numeric_limits<float>::quiet_NaN()));
    // These spellings are part of the saved format, and the reader has to accept the same words.
    EXPECT_EQ(store().GetString("v"), "Infinity|-Infinity|NaN|");
    const glm::vec3 back = CustomPrefs::GetVector3("v");
    EXPECT_EQ(back.x, inf);
    EXPECT_EQ(back.y, -inf);
    // NaN compares unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(back.z));
}

TEST_F(CustomPrefsTest, WritesWaitForAFlush) {
    CustomPrefs::SetBoolean("flag", true);
    CustomPrefs::SetVector3("v", glm::vec3(1, 2, 3));
    // A vector is one text under one key, so the flag and the vector make two pending writes and
    // not four.
    EXPECT_EQ(store().PendingCount(), 2u);
    // Reopened without a flush, so both writes are gone and the flag reads as its default.
    temporary_.Reopen();
    EXPECT_FALSE(CustomPrefs::GetBoolean("flag", false));
    EXPECT_FALSE(store().HasKey("v"));
}

}  // namespace
}  // namespace skirmish
