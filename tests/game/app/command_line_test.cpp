#include <gtest/gtest.h>

#include "app/command_line.h"

namespace skirmish {
namespace {

TEST(CommandLine, AcceptsTheKnownOptions) {
    auto r = ParseCommandLine(
        {"--headless", "--seed", "4294967295", "--data-dir", "/tmp/x", "--log-ai"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->logAi);
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options->logAi);
    EXPECT_EQ(r.options->seed, 4294967295u);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_FALSE(r.options->help);
}

TEST(CommandLine, RefusesWithAMessageNamingTheArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "'--frobnicate'"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "-1"}, "'-1'"},
        {{"--seed", "4294967296"}, "'4294967296'"},
        {{"--seed", "7x"}, "'7x'"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", "--headless"}, "--data-dir needs a folder"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace skirmish
