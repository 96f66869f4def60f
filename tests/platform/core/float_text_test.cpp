/*
 * Checks the conversion between float and text in both directions. FloatToText uses the fewest
 * digits that read back as the same float, with plain decimals for middling sizes and scientific
 * form for very small or large ones. TextToFloat accepts that output and some looser spellings,
 * and returns an empty optional when the text is not one whole number or is out of range. A seeded
 * random round trip ties the two together.
 */
#include "platform/core/float_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace skirmish::engine {
namespace {

TEST(FloatToText, WholeAmountsHaveNoDecimalPoint) {
    EXPECT_EQ(FloatToText(3.0f), "3");
    EXPECT_EQ(FloatToText(-7.0f), "-7");
    EXPECT_EQ(FloatToText(100.0f), "100");
    EXPECT_EQ(FloatToText(100000.0f), "100000");
    EXPECT_EQ(FloatToText(16777216.0f), "16777216");
}

TEST(FloatToText, FractionsUseTheShortestDigitsThatReadBack) {
    EXPECT_EQ(FloatToText(0.5f), "0.5");
    EXPECT_EQ(FloatToText(-1.25f), "-1.25");
    EXPECT_EQ(FloatToText(0.1f), "0.1");
    EXPECT_EQ(FloatToText(0.3f), "0.3");
    // Seven digits, 0.3333333, would read back as the neighbouring float, so an eighth is needed.
    EXPECT_EQ(FloatToText(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(FloatToText(12.75f), "12.75");
    EXPECT_EQ(FloatToText(0.00001f), "0.00001");
}

TEST(FloatToText, ZeroHasNoSign) {
    EXPECT_EQ(FloatToText(0.0f), "0");
    EXPECT_EQ(FloatToText(-0.0f), "0");
}

TEST(FloatToText, LargeWholeAmountsShowOnlyMeaningfulDigits) {
    // The float nearest 123456789 is 123456792; the shortest digits that read back are 12345679.
    EXPECT_EQ(FloatToText(123456789.0f), "123456790");
    // The stored float is 100000000376832; places beyond the digits needed to read it back are
    // filled with zeros.
    EXPECT_EQ(FloatToText(1e14f), "100000000000000");
}

TEST(FloatToText, VerySmallAndVeryLargeUseScientificForm) {
    EXPECT_EQ(FloatToText(1e-7f), "1e-07");
    EXPECT_EQ(FloatToText(-1.5e-6f), "-1.5e-06");
    // The nearest float is 999999986991104, slightly under 1e15, yet it must already take the
    // scientific form.
    EXPECT_EQ(FloatToText(1e15f), "1e+15");
    EXPECT_EQ(FloatToText(std::numeric_limits<float>::max()), "3.4028235e+38");
}

TEST(FloatToText, SpecialValues) {
    EXPECT_EQ(FloatToText(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(FloatToText(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(FloatToText(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(FloatToText, EveryFloatReadsBackExactly) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns spread the samples over all exponents, where random values would
        // crowd into the large ones.
        const float value = std::bit_cast<float>(bits(random));
        // NaN never equals itself and its payload is not written, and -0 is written as "0", so
        // neither can pass the bit comparison below.
        if (std::isnan(value) || value == 0.0f) {
            continue;
        }
        const std::string text = FloatToText(value);
        const std::optional<float> back = TextToFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << text;
        ++checked;
    }
    // About one pattern in 256 is a NaN, some 780 of the 200000, so a far lower count would mean
    // the loop skipped real work.
    EXPECT_GT(checked, 190000);
    // The edges: the smallest subnormal and the boundaries of the plain-decimal range.
    for (float value : {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                        9.99999e-6f, 1e-5f, 999999999999999.0f, 1e15f}) {
        // An empty optional never equals a float, so a failed read fails here as well.
        EXPECT_EQ(TextToFloat(FloatToText(value)), value) << FloatToText(value);
    }
}

TEST(TextToFloat, ReadsDecimalsAndScientificForm) {
    EXPECT_EQ(TextToFloat("3"), 3.0f);
    EXPECT_EQ(TextToFloat("-1.25"), -1.25f);
    EXPECT_EQ(TextToFloat(".5"), 0.5f);
    EXPECT_EQ(TextToFloat("2."), 2.0f);
    EXPECT_EQ(TextToFloat("1e-07"), 1e-7f);
    EXPECT_EQ(TextToFloat("1.5E+20"), 1.5e20f);
}

TEST(TextToFloat, AllowsBlanksAndAPlusSign) {
    EXPECT_EQ(TextToFloat("  2.5\t"), 2.5f);
    EXPECT_EQ(TextToFloat("+4"), 4.0f);
}

TEST(TextToFloat, ReadsTheSpecialValuesItWrites) {
    EXPECT_EQ(TextToFloat("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(TextToFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(TextToFloat("inf"), std::numeric_limits<float>::infinity());
    const std::optional<float> nan = TextToFloat("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(TextToFloat, RejectsAnythingButAWholeNumber) {
    for (const char* text :
         {"", " ", "abc", "1.5x", "1,5", "1 2", "+", "-", "+-1", "0x10", "e5", "1e", "--1"}) {
        EXPECT_FALSE(TextToFloat(text).has_value()) << "'" << text << "'";
    }
}

TEST(TextToFloat, RejectsNumbersOutsideTheFloatRange) {
    // The largest float is about 3.4e38 and the smallest above zero about 1.4e-45; values beyond
    // them are refused, not turned into infinity or zero.
    EXPECT_FALSE(TextToFloat("1e39").has_value());
    EXPECT_FALSE(TextToFloat("1e-50").has_value());
}

}  // namespace
}  // namespace skirmish::engine
