// The lobby: nine distinct bot names, teams and ranks of the ten slots, the search clock and the
// reveal that ends in the match scene.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "game/match/roster_fixture.h"
#include "match/team_player_creator.h"
#include "match/teamplayer_display.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

using roster_test::MakeLooks;
using roster_test::SelectedMode;

// The smallest usable name list, padded with repeats: a draw that does not skip names it already
// has would give some bot a second copy of a name.
BotNamesAsset NineNames() {
    // Thirteen entries hold exactly nine different names, so nine bots use up every one of them
    // and there is no spare to hide a mistake.
    return BotNames::Create({"Ash", "Birch", "Cedar", "Ash", "Elm", "Fir", "Ash", "Hazel", "Ivy",
                             "Juniper", "Larch", "Ash", "Birch"},
                            "nine names");
}

// A complete lobby, built but not yet started. Tests change slots, looks, preferences or the
// roster first and then call Open. The seed fixes the random draws, so a failing seed can be run
// again.
struct Lobby {
    explicit Lobby(std::uint32_t seed = 1, GameModeType mode = GameModeType::TDM)
        : engine(engine::EngineConfig{seed}), mode(mode) {
        auto& scene = engine.CreateLiveScene("lobby");
        roster = scene.CreateObject("Roster")->AddComponent<EnemyDataLoader>();
        auto* root = scene.CreateObject("Lobby");
        root->SetActive(false);  // wired first, started when shown
        creator = root->AddComponent<TeamPlayerCreator>();
        creator->pd = MakeLooks(16);
        creator->botNames = NineNames();
        // Eleven colours, each with its own red value. Index 0 is the player's, and the others are
        // looked up by team number, which goes up to 10 in free-for-all.
        for (int team = 0; team <= 10; ++team) {
            creator->_teamColor.push_back(engine::Color(team / 10.0f, 0, 0, 1));
        }
        for (int j = 0; j < TeamPlayerCreator::kSlotCount; ++j) {
            auto* slotObject = scene.CreateObject("Slot", &root->transform());
            auto* slot = slotObject->AddComponent<TeamplayerDisplay>();
            // Slot 0 is the player and the other nine are bots. One test takes this mark away
            // again.
            slot->isPlayer = j == 0;
            slot->_name = slotObject->AddComponent<engine::Text>();
            slot->_rank = slotObject->AddComponent<engine::Image>();
            creator->_players.push_back(slot);
            slots.push_back(slot);
        }
        timer = scene.CreateObject("Timer", &root->transform());
        vs = scene.CreateObject("Vs", &root->transform());
        title = scene.CreateObject("TeamTitle", &root->transform());
        creator->_timer = timer;
        creator->_vs = vs;
        creator->_teamTitle = title;
        creator->_timerText = timer->AddComponent<engine::Text>();
        // The controller needs the "animate" trigger, because the tests count how often it is set
        // on the clock and on the versus screen.
        auto animated = engine::AnimatorController::Builder("Lobby").Trigger("animate").Build();
        creator->_timerAnim = timer->AddComponent<engine::Animator>(animated);
        creator->_mapAnim = vs->AddComponent<engine::Animator>(animated);
        // Records the scene number where the lobby would load the match, so the test stays in this
        // scene. The lambda holds `this`, so a Lobby must not be copied or moved.
        creator->_loading = [this](int scene) { loads.push_back(scene); };
    }

    void Open() {
        creator->gameObject().SetActive(true);
        engine.Tick();  // the lobby starts before its first frame
    }
    K_PlayerStats& Record(int j) { return *slots[static_cast<std::size_t>(j)]->rp; }
    // Counts the slots' own active flags, which do not depend on whether the parent is active.
    int Shown() const {
        return static_cast<int>(std::count_if(
            slots.begin(), slots.end(), [](auto* s) { return s->gameObject().activeSelf(); }));
    }

    // Declared before the engine, so the temporary store is there first and goes away last, after
    // the scene objects that may use it.
    engine::TemporaryPreferenceStore prefs;
    engine::Engine engine;
    SelectedMode mode;
    EnemyDataLoader* roster = nullptr;
    TeamPlayerCreator* creator = nullptr;
    std::vector<TeamplayerDisplay*> slots;
    engine::GameObject* timer = nullptr;
    engine::GameObject* vs = nullptr;
    engine::GameObject* title = nullptr;
    std::vector<int> loads;
};

TEST(Lobby, BotsGetNineDistinctNamesFromTheListAndThePlayerHisStoredProfile) {
    // The names are drawn at random, so a repeated name might appear with some seeds only. Twenty
    // seeds make that hard to miss.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Lobby lobby(seed);
        auto& prefs = lobby.prefs.store();
        prefs.SetString("playerName", "Sam");
        prefs.SetInt("playerAvatar", 2);
        prefs.SetInt("playerBorder", 1);
        prefs.SetInt("playerFlag", 2);
        prefs.SetInt("playerRank", 4);
        lobby.Open();

        std::set<std::string> names;
        for (int j = 1; j < 10; ++j) {
            names.insert(lobby.Record(j)._name);
        }
        EXPECT_EQ(names.size(), 9u) << "seed " << seed;
        const auto& pool = lobby.creator->botNames->_names;
        for (const auto& name : names) {
            EXPECT_NE(std::find(pool.begin(), pool.end(), name), pool.end()) << name;
        }
        const K_PlayerStats& me = lobby.Record(0);
        EXPECT_EQ(me._name, "Sam");
        EXPECT_EQ(me._teamID, 1);
        // The player takes colour 0 although his team is 1. Bots take the colour at their team
        // number.
        EXPECT_EQ(me.teamcolor, lobby.creator->_teamColor[0]);
        EXPECT_EQ(me._avatarId, 2);
        EXPECT_EQ(me._borderId, 1);
        EXPECT_EQ(me._flagID, 2);
        EXPECT_EQ(me.MyRank, 4);
        EXPECT_EQ(lobby.slots[0]->_name->text, "Sam");
        EXPECT_EQ(lobby.slots[0]->_rank->sprite, "badge4");
    }
}

TEST(Lobby, BotRanksLieBetweenOneAndOneAboveThePlayerClampedToTheTable) {
    struct Case {
        int storedRank;
        int rankCount;
        int lowest;
        int highest;
    };
    // The top rank is rankCount - 1. Stored rank 5 allows bots from 1 to 6. Rank 15 of 16 would
    // allow 16, which is clamped to 15, and a stored 40 ends at 15 too. With one rank the lower
    // bound of 1 gives way to 0.
    const Case cases[] = {
        {0, 16, 1, 1},                     // a new player meets rank 1 bots only
        {5, 16, 1, 6},   {15, 16, 1, 15},  // one above the top rank is clamped to the top
        {40, 16, 1, 15}, {3, 1, 0, 0},     // a single-rank table has only rank 0
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // Thirty lobbies with nine bots each give 270 draws per case. Both ends of the range must
        // really turn up, not just hold as limits.
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            Lobby lobby(seed);
            lobby.creator->pd = MakeLooks(c.rankCount);
            lobby.prefs.store().SetInt("playerRank", c.storedRank);
            lobby.Open();
            for (int j = 1; j < 10; ++j) {
                seen.insert(lobby.Record(j).MyRank);
            }
        }
        EXPECT_EQ(*seen.begin(), c.lowest) << "stored rank " << c.storedRank;
        EXPECT_EQ(*seen.rbegin(), c.highest) << "stored rank " << c.storedRank;
    }
}

TEST(Lobby, TeamsAreFiveAgainstFiveOutsideFreeForAll) {
    Lobby lobby(3, GameModeType::Domination);
    lobby.Open();
    for (int j = 0; j < 10; ++j) {
        const int team = j < 5 ? 1 : 2;
        EXPECT_EQ(lobby.Record(j)._teamID, team) << "slot " << j;
        // Slot 0 is left out because the player's colour does not follow his team.
        if (j > 0) {
            EXPECT_EQ(lobby.Record(j).teamcolor, lobby.creator->_teamColor[team]) << "slot " << j;
        }
    }
    EXPECT_TRUE(lobby.title->activeSelf());
}

TEST(Lobby, FreeForAllGivesEveryoneATeamOfTheirOwnAndHidesTheTeamTitle) {
    Lobby lobby(3, GameModeType::FreeForAll);
    lobby.Open();
    std::set<int> teams;
    for (int j = 0; j < 10; ++j) {
        const K_PlayerStats& r = lobby.Record(j);
        teams.insert(r._teamID);
        // Teams run from 1 to 10, so the last slot needs colour 10, the last one in the list.
        EXPECT_EQ(r._teamID, j + 1) << "slot " << j;
        if (j > 0) {
            EXPECT_EQ(r.teamcolor, lobby.creator->_teamColor[static_cast<std::size_t>(j + 1)]);
        }
    }
    EXPECT_EQ(teams, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(lobby.title->activeSelf());
}

TEST(Lobby, WithoutAPlayerSlotTheTenthBotStaysUnnamedAndTheLogSaysWhy) {
    // Nine names are drawn for nine bots; ten bot slots must not read past them.
    Lobby lobby;
    // Must come before Open, when the slots are filled. All ten are then bots, while only nine
    // names are drawn.
    lobby.slots[0]->isPlayer = false;
    engine::LogCapture log;
    lobby.Open();
    std::set<std::string> names;
    for (int j = 0; j < 9; ++j) {
        names.insert(lobby.Record(j)._name);
    }
    EXPECT_EQ(names.size(), 9u);
    // The last slot gets an empty name and not a repeated or invented one.
    EXPECT_EQ(lobby.Record(9)._name, "");
    EXPECT_EQ(lobby.Record(9)._teamID, 2) << "the slot is filled as a bot all the same";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "lobby slot 9"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no slot is marked isPlayer"));
}

TEST(Lobby, TheRosterSharesEachSlotsFreshScoreRecord) {
    Lobby lobby;
    // What the previous match left in the roster must not carry over.
    auto stale = std::make_shared<playerScore>();
    // One old record with 7 kills is shared by the whole roster. Any entry that is not given a new
    // record would still show the 7.
    stale->kills = 7;
    for (auto& record : lobby.roster->_players) {
        record->pS = stale;
    }
    lobby.Open();
    for (int j = 0; j < 10; ++j) {
        const K_PlayerStats& carried = *lobby.roster->_players[static_cast<std::size_t>(j)];
        // Compares pointers, not contents: roster and slot must hold the same score object, so
        // that a change made through one is seen through the other.
        EXPECT_EQ(carried.pS, lobby.Record(j).pS) << "slot " << j;
        EXPECT_EQ(carried.pS->kills, 0) << "slot " << j;
        EXPECT_EQ(carried._name, lobby.Record(j)._name);
        EXPECT_EQ(carried._teamID, lobby.Record(j)._teamID);
    }
}

TEST(Lobby, SearchClockCountsWholeSecondsUntilEveryoneIsFoundThenLoadsTheMatch) {
    Lobby lobby(5);
    // A number chosen by the test, so the scene recorded at the end shows that the lobby used this
    // setting.
    AppController::_gamePlayScene = 8;
    lobby.Open();
    EXPECT_EQ(lobby.creator->_timerText->text, "00");
    EXPECT_TRUE(lobby.timer->activeSelf());
    EXPECT_FALSE(lobby.vs->activeSelf());
    EXPECT_EQ(lobby.Shown(), 0);

    // Frames of 0.1 s real time: the clock reads the whole seconds since the lobby opened.
    std::vector<std::string> readings{lobby.creator->_timerText->text};
    // The limit of 20 seconds ends the loop if the search never finishes, and the assertion after
    // it then reports that.
    while (!lobby.creator->initialized && lobby.engine.time().unscaledTime < 20.0) {
        lobby.engine.Tick(0.1);
        // Only changes are kept. Steps of 0.1 s are much shorter than a second, so no reading can
        // be missed in between.
        if (readings.back() != lobby.creator->_timerText->text) {
            readings.push_back(lobby.creator->_timerText->text);
        }
    }
    ASSERT_TRUE(lobby.creator->initialized);
    EXPECT_EQ(lobby.Shown(), 10);
    ASSERT_GE(readings.size(), 3u);  // the first slot alone takes two seconds or more
    for (std::size_t i = 0; i < readings.size(); ++i) {
        // Reading i must be the number i with two digits: "00", "01" and so on to "09", then "10".
        // A skipped or repeated second breaks the match.
        EXPECT_EQ(readings[i], (i < 10 ? "0" : "") + std::to_string(i));
    }
    // The clock animates once per reading, the first "00" included.
    EXPECT_EQ(lobby.creator->_timerAnim->TriggerCount("animate"),
              static_cast<int>(readings.size()));

    // The clock notices on its next tick, then: half a second of nothing, two seconds of the
    // versus screen, and the match scene.
    const double found = lobby.engine.time().unscaledTime;
    // Small steps find the moment the clock is hidden to within 0.05 s, and the waits below are
    // measured from there. The limit of one second keeps the loop from hanging.
    while (lobby.timer->activeSelf() && lobby.engine.time().unscaledTime < found + 1.0) {
        lobby.engine.Tick(0.05);
    }
    EXPECT_FALSE(lobby.timer->activeSelf());
    EXPECT_EQ(lobby.creator->_mapAnim->TriggerCount("animate"), 1);
    // 0.4 s is still inside the half second of nothing. The next 0.2 s makes 0.6 s, and the versus
    // screen must be up.
    lobby.engine.RunRealSeconds(0.4);
    EXPECT_FALSE(lobby.vs->activeSelf());
    lobby.engine.RunRealSeconds(0.2);
    EXPECT_TRUE(lobby.vs->activeSelf());
    // 0.6 + 1.8 makes 2.4 s, just short of the 2.5 s at which the match loads. The last 0.2 s goes
    // past it.
    lobby.engine.RunRealSeconds(1.8);
    EXPECT_TRUE(lobby.loads.empty());
    lobby.engine.RunRealSeconds(0.2);
    EXPECT_EQ(lobby.loads, std::vector<int>{8});
}

TEST(Lobby, TheFirstSlotShowsAfterOneAndAHalfToFourSeconds) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Lobby lobby(seed);
        lobby.Open();
        lobby.engine.RunRealSeconds(1.45);
        EXPECT_EQ(lobby.Shown(), 0) << "seed " << seed;
        // 1.45 + 2.6 makes 4.05 s, just past the longest wait. Further slots may have followed by
        // then, so at least one is asked for, and slot 0 must be among them.
        lobby.engine.RunRealSeconds(2.6);
        EXPECT_GE(lobby.Shown(), 1) << "seed " << seed;
        EXPECT_TRUE(lobby.slots[0]->gameObject().activeSelf()) << "seed " << seed;
    }
}

TEST(Lobby, LeavingTheLobbyStopsTheSearch) {
    Lobby lobby;
    lobby.Open();
    // Switching the object off has to stop the running search as well. Otherwise a player who had
    // left would still be sent into a match.
    lobby.creator->gameObject().SetActive(false);
    lobby.engine.RunRealSeconds(15.0);
    EXPECT_FALSE(lobby.creator->initialized);
    EXPECT_TRUE(lobby.loads.empty());
}

}  // namespace
}  // namespace skirmish
