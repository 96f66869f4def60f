// The shipped roster assets (bot names, bot stats, looks and ranks, team colours) and their
// strict loaders.
#include <fstream>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "data/asset_registry.h"
#include "data/bot_names.h"
#include "data/free_for_all_bots.h"
#include "data/json_reader.h"
#include "data/npc_stats.h"
#include "data/player_data.h"
#include "data/team_colors.h"
#include "platform/core/engine.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own folder_
// and what it writes there is its own concern. Tests put small hand-made JSON files in it and hand
// their paths to the loaders.
class RosterAssets : public ::testing::Test {
protected:
    // The stream is a temporary that dies at the end of its statement, so the text is flushed and
    // the file closed before the path reaches a loader. Writing the same name twice in one test
    // replaces the earlier text.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = folder_.path() / name;
        std::ofstream(path) << text;
        return path;
    }
    // The load fails, and the message names the file and contains `expected`.
    template <typename Load>
    void ExpectRejected(Load load, const std::filesystem::path& file, const std::string& expected) {
        // Only DataError counts as a proper rejection. Any other exception leaves this helper and
        // fails the test, so a loader that lets a parser or stream error through is noticed.
        // ADD_FAILURE does not return, which lets a caller that loops over cases go on to the next
        // one.
        try {
            load(file);
            ADD_FAILURE() << file << " was accepted";
        } catch (const data::DataError& e) {
            const std::string message = e.what();
            // The path must appear in the message exactly as Write built it, folder included.
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        }
    }

    engine::TemporaryFolder folder_;
};

// Builds a JSON array of ranks with rising points: rank 0 costs 0 and rank i costs firstStep + 10
// * i. With the default step that gives 0, 110, 120 and so on, up to 250 for rank 15.
std::string Ranks(int count, int firstStep = 100) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
        // The std::string around the first literal makes each + a concatenation; two plain
        // character pointers cannot be added.
        rows += (i ? "," : "") + std::string("{\"_rankName\":\"R") + std::to_string(i) +
                "\",\"_rankSprite\":\"r\",\"_pointstoReach\":" +
                std::to_string(i == 0 ? 0 : firstStep + 10 * i) + "}";
    }
    return "[" + rows + "]";
}

// Both arguments are pasted in as raw JSON. Since extra follows the ranks inside the same object,
// it has to begin with its own comma.
std::string Looks(const std::string& ranks, const std::string& extra = "") {
    return R"({"_avatarSprites":["a"],"_bordersSprites":["b"],"_flagSprites":["f"],"_ranks":)" +
           ranks + extra + "}";
}

TEST_F(RosterAssets, TheShippedAssetsLoadAndHoldWhatTheGameNeeds) {
    engine::Engine engine;
    data::AssetRegistry& assets = data::AssetRegistry::Current();
    const BotNamesAsset names = assets.Get<BotNames>();
    // Counting through a set means repeated names do not help to reach 40.
    EXPECT_GE(std::set<std::string>(names->_names.begin(), names->_names.end()).size(), 40u);

    const PlayerDataAsset looks = assets.Get<playerData>();
    ASSERT_GE(looks->_ranks.size(), 16u);
    // Starts at 2, so the first comparison is rank 2 against rank 1. That rank 1 needs more than
    // zero points is left to the loader, which the free.json case below tries.
    for (std::size_t i = 2; i < looks->_ranks.size(); ++i) {
        EXPECT_GT(looks->_ranks[i]._pointstoReach, looks->_ranks[i - 1]._pointstoReach) << i;
        EXPECT_FALSE(looks->_ranks[i]._rankName.empty()) << i;
    }
    EXPECT_FALSE(looks->_avatarSprites.empty());

    const TeamColorsAsset colors = assets.Get<TeamColors>();
    EXPECT_EQ(colors->_teamColor.size(), 11u);  // teams 0 to 10
    EXPECT_NE(colors->_teamColor[1], colors->_teamColor[2]);

    EXPECT_GE(assets.Get<NpcStats>()->_grenadeAmmo, 1);
}

TEST_F(RosterAssets, BotNamesNeedNineDistinctNames) {
    // Twelve entries but only eight different names: the lobby's draw would never finish.
    const auto eight =
        Write("BotNames.json", R"({"_names":["A","B","C","D","E","F","G","H","A","B","C","D"]})");
    // The expected text holds the number of different names, 8, and not the 12 entries, so a
    // loader that merely measured the list would fail here.
    ExpectRejected(LoadBotNames, eight, "8 distinct names");

    // Nine is the smallest accepted list, one more than the rejected case above.
    const auto nine = Write("nine.json", R"({"_names":["A","B","C","D","E","F","G","H","I"]})");
    EXPECT_EQ(LoadBotNames(nine)->_names.size(), 9u);
    // Names given in code pass through the same check. There is no file to look for in the
    // message, so only the exception type is tested.
    EXPECT_THROW(BotNames::Create({"A", "B"}, "built in code"), data::DataError);
}

TEST_F(RosterAssets, LoadersRejectUnknownFieldsAndWrongTypes) {
    using Loader = std::function<void(const std::filesystem::path&)>;
    // The loaders return different types. A std::function returning void drops the result, which
    // lets one table hold them all.
    struct Case {
        const char* file;
        std::string text;
        Loader load;
        const char* expected;
    };
    // Each expected text is the path to the field followed by the complaint, with an index for
    // list entries, as in _ranks[0]._points. Field names are case-sensitive: _runspeed is unknown
    // although _runSpeed exists. Two rows are also too short, with one rank or one team, yet the
    // message must still name the unknown field.
    const Case cases[] = {
        {"names.json", R"({"_names":["A","B","C","D","E","F","G","H","I"],"names":[]})",
         LoadBotNames, "names: unknown field"},
        {"npc.json", R"({"_walkSpeed":2,"_runspeed":5})", LoadNpcStats, "_runspeed: unknown field"},
        {"npc2.json", R"({"_grenadeAmmo":1.5})", LoadNpcStats, "_grenadeAmmo: expected an integer"},
        {"looks.json", Looks(Ranks(16), R"(,"_rankSprites":[])"), LoadPlayerData,
         "_rankSprites: unknown field"},
        {"looks2.json",
         Looks(R"([{"_rankName":"R","_rankSprite":"r","_pointstoReach":0,"_points":3}])"),
         LoadPlayerData, "_ranks[0]._points: unknown field"},
        {"colors.json", R"({"_teamColor":[{"team":0,"color":[1,1,1,1],"name":"x"}]})",
         LoadTeamColors, "_teamColor[0].name: unknown field"},
    };
    for (const Case& c : cases) {
        ExpectRejected(c.load, Write(c.file, c.text), c.expected);
    }
}

TEST_F(RosterAssets, TheLooksAssetNeedsSixteenRisingRanksAndPictures) {
    // Sixteen ranks are the least that load; the next line tries fifteen.
    EXPECT_EQ(LoadPlayerData(Write("ok.json", Looks(Ranks(16))))._ranks.size(), 16u);
    ExpectRejected(LoadPlayerData, Write("short.json", Looks(Ranks(15))), "at least 16");
    // With a first step of -10, rank 1 costs -10 + 10 = 0 points. The later ranks still rise, so
    // only the rule that rank 1 must cost something can reject this file.
    ExpectRejected(LoadPlayerData, Write("free.json", Looks(Ranks(16, -10))),
                   "_ranks[1]._pointstoReach: must be positive");
    // Spelled out by hand because Looks puts one picture in every list.
    ExpectRejected(
        LoadPlayerData,
        Write("nopics.json",
              R"({"_avatarSprites":[],"_bordersSprites":["b"],"_flagSprites":["f"],"_ranks":)" +
                  Ranks(16) + "}"),
        "_avatarSprites: needs at least one picture");
}

TEST_F(RosterAssets, TeamColoursCoverEveryTeamOnceWithValidChannels) {
    // Builds a colour table for teams 0 to last from one callback per team. The callback may
    // return an empty string to leave a team out, or several rows joined by commas to list it more
    // than once.
    auto table = [](std::function<std::string(int)> entry, int last = 10) {
        std::string rows;
        for (int t = 0; t <= last; ++t) {
            const std::string row = entry(t);
            if (!row.empty()) {
                // The comma depends on whether any row has been written, not on t, so leaving out
                // team 0 would not produce a leading comma.
                rows += (rows.empty() ? "" : ",") + row;
            }
        }
        return R"({"_teamColor":[)" + rows + "]}";
    };
    auto plain = [](int t) {
        return R"({"team":)" + std::to_string(t) + R"(,"color":[0.5,0.5,0.5,1]})";
    };
    EXPECT_EQ(LoadTeamColors(Write("ok.json", table(plain)))._teamColor.size(), 11u);
    ExpectRejected(LoadTeamColors,
                   Write("gap.json", table([&](int t) { return t == 7 ? "" : plain(t); })),
                   "no colour for team 7");
    // Team 3 returns two rows at once, giving 12 rows in which every team is present and only the
    // repetition is wrong.
    ExpectRejected(LoadTeamColors, Write("twice.json", table([&](int t) {
                                             return t == 3 ? plain(3) + "," + plain(3) : plain(t);
                                         })),
                   "team 3 is listed twice");
    // Teams 0 to 11 make 12 rows, so the 11 in the message is the team number out of range and not
    // a count.
    ExpectRejected(LoadTeamColors, Write("eleven.json", table(plain, 11)), "got 11");
    ExpectRejected(LoadTeamColors,
                   Write("bright.json", table([&](int t) {
                             // The red channel of 2 lies above the limit of 1. The index in the
                             // expected path is the row's place in the list, which equals the team
                             // here because the rows start at team 0 without gaps.
                             return t == 2 ? std::string(R"({"team":2,"color":[2,0,0,1]})")
                                           : plain(t);
                         })),
                   "_teamColor[2].color: channels must lie in 0..1");
}

TEST_F(RosterAssets, BotStatsKeepTheirDefaultsForMissingFieldsAndRefuseNegatives) {
    const NpcStats stats = LoadNpcStats(Write("npc.json", R"({"_runSpeed":6.5,"OnHunt":true})"));
    EXPECT_FLOAT_EQ(stats._runSpeed, 6.5f);
    EXPECT_TRUE(stats.OnHunt);
    // The grenade default is pinned to the number 1, while the walking speed is compared with a
    // fresh NpcStats. Tuning the default walking speed therefore needs no change here, but
    // changing the default ammunition does.
    EXPECT_EQ(stats._grenadeAmmo, 1);
    EXPECT_FLOAT_EQ(stats._walkSpeed, NpcStats{}._walkSpeed);
    ExpectRejected(LoadNpcStats, Write("neg.json", R"({"_detectRange":-1})"),
                   "_detectRange: must not be negative");
}

TEST_F(RosterAssets, FreeForAllBotsKeepTheirDefaultAndRefuseBotsDeadOnArrival) {
    // An empty object is a valid file: the field is optional and keeps its default of 100.
    EXPECT_FLOAT_EQ(LoadFreeForAllBots(Write("ffa.json", "{}")).hitPoints, 100.0f);
    EXPECT_FLOAT_EQ(LoadFreeForAllBots(Write("ffa2.json", R"({"hitPoints":250})")).hitPoints,
                    250.0f);
    ExpectRejected(LoadFreeForAllBots, Write("dead.json", R"({"hitPoints":0})"),
                   "hitPoints: must be at least 1, got 0");
    // The name differs from the real field only in the case of one letter. Were it ignored, the
    // bots would quietly keep 100 hit points instead of the 250 asked for.
    ExpectRejected(LoadFreeForAllBots, Write("typo.json", R"({"hitpoints":250})"),
                   "hitpoints: unknown field");
}

}  // namespace
}  // namespace skirmish
