// The --ads settings of the local ad network: what each word sets, and what is refused with a
// message naming the part at fault.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/local_ad_settings.h"

namespace skirmish::engine {
namespace {

// Feeds literal settings strings to ParseLocalAdSettings and checks both halves of the result:
// settings that are present on success, and an error text on refusal. A string is a
// comma-separated run of name=value words, and a word left out keeps its default, so the empty
// string is valid input. The first test covers accepted values, with times written as ms, s or
// bare seconds. The second runs a table of refused strings through one loop.
TEST(LocalAdSettings, ParsesEachSettingAndKeepsTheDefaultsOfTheRest) {
    const LocalAdSettingsParse none = ParseLocalAdSettings("");
    ASSERT_TRUE(none.settings);
    EXPECT_EQ(none.settings->fillRate, 1.0);
    EXPECT_EQ(none.settings->loadSeconds, 0.5);

    const LocalAdSettingsParse all = ParseLocalAdSettings("fill=0.25,load=300ms,reward=2s");
    ASSERT_TRUE(all.settings) << all.error;
    EXPECT_EQ(all.settings->fillRate, 0.25);
    // Scaling 300 ms to seconds may round, so this comparison allows a few units in the last
    // place; 0.25 and 2 are exact in binary.
    EXPECT_DOUBLE_EQ(all.settings->loadSeconds, 0.3);
    EXPECT_EQ(all.settings->rewardedSeconds, 2.0);
    EXPECT_FALSE(all.settings->failLoads);

    EXPECT_TRUE(ParseLocalAdSettings("fail=load").settings->failLoads);
    EXPECT_TRUE(ParseLocalAdSettings("fail=show").settings->failShows);
    EXPECT_EQ(ParseLocalAdSettings("load=1.5").settings->loadSeconds, 1.5);
}

TEST(LocalAdSettings, RefusesWhatItCannotUseNamingIt) {
    struct Case {
        const char* text;
        // A fragment that must occur in the error, so the wording around it is free to change.
        const char* named;
    };
    for (const Case& c : std::vector<Case>{{"fill=1.5", "fill=1.5"},
                                           {"fill=-0.1", "fill=-0.1"},
                                           {"fill=half", "fill=half"},
                                           {"load=2h", "load=2h"},
                                           {"load=-1s", "load=-1s"},
                                           {"load=9999", "load=9999"},
                                           {"fail=sometimes", "fail=sometimes"},
                                           {"speed=2", "unknown setting"},
                                           {"fill", "'fill' is not a setting"},
                                           {"fill=0.5,fill=0.6", "'fill' is given twice"}}) {
        SCOPED_TRACE(c.text);
        const LocalAdSettingsParse parsed = ParseLocalAdSettings(c.text);
        // Holds for the last row too, where both words are valid alone: a repeat refuses the whole
        // string instead of letting the later value win.
        EXPECT_FALSE(parsed.settings);
        EXPECT_NE(parsed.error.find(c.named), std::string::npos) << parsed.error;
    }
}

}  // namespace
}  // namespace skirmish::engine
