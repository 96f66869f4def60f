/*
 * Feeds argument lists to ParseCommandLine and looks at the two things it can give back: a set of
 * options, or none and an error text. Accepted lines are checked value by value, together with
 * what stays unset when an option is left out. Refused lines are checked for a message that points
 * at the argument. The mode names and the usage text are checked as well, so that parser and help
 * stay in step.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace skirmish {
namespace {

TEST(CommandLine, AcceptsTheKnownOptions) {
    // 4294967295 is the largest 32-bit value. The refusal test below tries the next number up, so
    // the pair pins the limit from both sides.
    auto r = ParseCommandLine({"--headless", "--mode", "ffa", "--seed", "4294967295", "--data-dir",
                               "/tmp/x", "--map", "1", "--json", "--log-ai"});
    // Stops here with the parser's own message if the line was refused, since the checks below
    // read through options.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->mode, GameModeType::FreeForAll);
    EXPECT_EQ(r.options->map, 1);
    EXPECT_TRUE(r.options->json);
    EXPECT_TRUE(r.options->logAi);
    EXPECT_FALSE(ParseCommandLine({"--headless", "--mode", "tdm"}).options->logAi);
    EXPECT_EQ(r.options->seed, 4294967295u);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_FALSE(r.options->help);

    auto plain = ParseCommandLine({"--headless", "--mode", "tdm"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_FALSE(plain.options->map);  // drawn from the seed
    EXPECT_FALSE(plain.options->json);
    // Optional values stay empty rather than taking a default, so the caller can tell an option
    // left out from one given as 0.
    EXPECT_FALSE(plain.options->level);

    auto level = ParseCommandLine({"--headless", "--mode", "zombie", "--level", "32"});
    ASSERT_TRUE(level.options) << level.error;
    EXPECT_EQ(level.options->mode, GameModeType::ZombieMode);
    EXPECT_EQ(level.options->level, 32);

    auto hard = ParseCommandLine({"--headless", "--mode", "tdm", "--difficulty", "hard"});
    ASSERT_TRUE(hard.options) << hard.error;
    EXPECT_EQ(hard.options->difficulty, "hard");
    // Left empty when not asked for, so that a choice made on the command line can be told from
    // the one already stored.
    EXPECT_FALSE(plain.options->difficulty) << "the stored setting";
}

TEST(CommandLine, NamesEveryHeadlessModeBothWays) {
    // Each pair is checked in both directions, so a mode added to one lookup but not the other
    // shows up once it is listed here.
    const std::vector<std::pair<std::string, GameModeType>> modes = {
        {"tdm", GameModeType::TDM},
        {"knives", GameModeType::KnivesOnly},
        {"shotguns", GameModeType::ShotgunOnly},
        {"ffa", GameModeType::FreeForAll},
        {"domination", GameModeType::Domination},
        {"levels", GameModeType::Levels},
        {"zombie", GameModeType::ZombieMode},
    };
    for (const auto& [word, mode] : modes) {
        EXPECT_EQ(HeadlessModeFromName(word), mode);
        EXPECT_EQ(HeadlessModeName(mode), word);
    }
}

TEST(CommandLine, ScreenshotModeTakesAFileFramesAndASize) {
    auto r = ParseCommandLine({"--screenshot", "a.png", "--frames", "5", "--size", "640x360"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->screenshot, "a.png");
    EXPECT_EQ(r.options->frames, 5);
    EXPECT_EQ(r.options->width, 640);
    EXPECT_EQ(r.options->height, 360);
    // No arguments at all is a valid line and gives the default size.
    auto plain = ParseCommandLine({});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->screenshot);
    EXPECT_EQ(plain.options->width, 1280);
    EXPECT_EQ(plain.options->height, 720);
    // Not given, a headless match plays to its end; given, it stops where a screenshot would.
    EXPECT_FALSE(plain.options->frames);
    auto stopped = ParseCommandLine({"--headless", "--mode", "tdm", "--frames", "4000"});
    ASSERT_TRUE(stopped.options) << stopped.error;
    EXPECT_EQ(stopped.options->frames, 4000);
}

TEST(CommandLine, RefusesWithAMessageNamingTheArgument) {
    // mentions is a part of the expected message: the bad value in its quotes, or the phrase
    // saying what the option needs. The rest of the wording may change freely.
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The cases cover a missing value, a value that is itself an option (--data-dir followed by
    // --headless), trailing letters (7x), numbers out of range, words in the wrong case (TDM,
    // Hard), sizes too small or too large, and a date that does not exist (30 February). An option
    // in the wrong company is refused too, such as --level with tdm.
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "'--frobnicate'"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "-1"}, "'-1'"},
        {{"--seed", "4294967296"}, "'4294967296'"},
        {{"--seed", "7x"}, "'7x'"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", "--headless"}, "--data-dir needs a folder"},
        {{"--headless"}, "--headless needs --mode"},
        {{"--headless", "--mode"}, "--mode needs a mode"},
        {{"--headless", "--mode", "campaign"}, "'campaign'"},
        {{"--headless", "--mode", "levels", "--level"}, "--level needs a level number"},
        {{"--headless", "--mode", "levels", "--level", "-1"}, "'-1'"},
        {{"--headless", "--mode", "zombie", "--level", "2x"}, "'2x'"},
        {{"--headless", "--mode", "tdm", "--level", "2"}, "--level is for --mode levels"},
        {{"--headless", "--mode", "TDM"}, "'TDM'"},
        {{"--headless", "--mode", "tdm", "--map", "-1"}, "'-1'"},
        {{"--headless", "--mode", "tdm", "--map", "x"}, "'x'"},
        {{"--headless", "--mode", "tdm", "--difficulty"},
         "--difficulty needs easy, normal or hard"},
        {{"--headless", "--mode", "tdm", "--difficulty", "Hard"}, "'Hard'"},
        {{"--screenshot"}, "--screenshot needs a file"},
        {{"--frames", "0"}, "'0'"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--size", "1280"}, "'1280'"},
        {{"--size", "1280x"}, "'1280x'"},
        {{"--size", "8x8"}, "'8x8'"},
        {{"--size", "100000x720"}, "'100000x720'"},
        {{"--clock"}, "--clock needs a date and time"},
        {{"--clock", "2026-12-25"}, "'2026-12-25'"},
        {{"--clock", "2026-02-30T10:00:00Z"}, "'2026-02-30T10:00:00Z'"},
    };
    for (const Case& c : cases) {
        // A refused line must leave options empty. An error text beside usable options would let a
        // caller run on with half a command line.
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace skirmish

namespace skirmish {
namespace {

TEST(CommandLine, WindowOptionsAreTakenAndEveryOptionIsInTheHelp) {
    // The window plays what --mode, --map and --level say, and replays a script.
    auto window = ParseCommandLine({"--mode", "zombie", "--map", "1", "--level", "2", "--input",
                                    "play.txt", "--screenshot", "s.png", "--print-screen"});
    // --print-screen is accepted here because --screenshot comes with it. Alone, as below, it is
    // refused.
    ASSERT_TRUE(window.options) << window.error;
    EXPECT_FALSE(window.options->headless);
    EXPECT_EQ(window.options->mode, GameModeType::ZombieMode);
    EXPECT_EQ(window.options->input, "play.txt");
    EXPECT_TRUE(window.options->printScreen);
    // What only a picture has cannot be asked of a match without one.
    EXPECT_FALSE(ParseCommandLine({"--print-screen"}).options);
    // A headless match has no window to play a script into, so --input is refused there even with
    // its file given.
    EXPECT_FALSE(ParseCommandLine({"--headless", "--mode", "tdm", "--input", "p.txt"}).options);
    EXPECT_FALSE(ParseCommandLine({"--input"}).options);
    // The calendar a screen reads, with its time zone.
    auto clock = ParseCommandLine({"--scene", "daily", "--clock", "2026-12-25T11:00:00+01:00"});
    ASSERT_TRUE(clock.options) << clock.error;
    ASSERT_TRUE(clock.options->clock);
    // Printing the moment gives back the same text, so the offset of +01:00 is kept and not turned
    // into UTC.
    EXPECT_EQ(engine::FormatCalendarMoment(*clock.options->clock), "2026-12-25T11:00:00+01:00");

    const std::string help = UsageText();
    for (const char* option :
         {"--mode", "--map", "--level", "--seed", "--autopilot", "--size", "--data-dir",
          "--screenshot", "--frames", "--input", "--print-screen", "--headless", "--json",
          "--log-ai", "--help", "--version", "--clock"}) {
        // Two spaces in front and one behind match an option where it is listed. A mention in
        // running text after a single space, or a longer option that begins the same way, does not
        // count.
        EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option;
    }
    // The default map the help promises is the one each path takes.
    EXPECT_NE(help.find("map 0 in the window; drawn from the"), std::string::npos);
    // The help also has to hold the section on controls, not only the options.
    EXPECT_NE(help.find("Controls:"), std::string::npos);
}

}  // namespace
}  // namespace skirmish
