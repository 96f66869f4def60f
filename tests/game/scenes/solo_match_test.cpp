// Campaign and zombie matches played headless from start to payout on the shipped maps, with
// the shipped enemy streams and templates, and the player on autopilot or a stand-in: a
// marksman that downs one enemy a second (every other one with a headshot), or one that never
// fires.
#include <string>

#include <gtest/gtest.h>

#include "combat/k_health.h"
#include "data/game_mode_data.h"
#include "data/json_reader.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/kit/first_person_player.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/headless_match.h"
#include "scenes/match_templates.h"
#include "scenes/player_template.h"

namespace skirmish {
namespace {

// Downs the first standing enemy once a second of play, as a sure shot would.
class Marksman : public engine::Component {
public:
    void Update() override {
        if (!GameManager::gameStart()) {
            return;
        }
        sinceShot_ += engine::Time::deltaTime();
        if (sinceShot_ < 1.0f) {
            return;
        }
        auto* self = gameObject().GetComponent<K_PlayerStats>();
        for (K_Health* body : engine().FindObjectsOfType<K_Health>()) {
            const auto* record = body->gameObject().GetComponent<K_PlayerStats>();
            if (!body->isdead && record && record->_teamID != 1) {
                body->ApplyDamage(10000.0f, true, self, (++shots_ % 2) == 1);
                sinceShot_ = 0.0f;
                return;
            }
        }
    }

private:
    float sinceShot_ = 0.0f;
    int shots_ = 0;
};

MatchSceneAssets SoloAssets(bool marksman, float clockSeconds = 240.0f) {
    MatchSceneAssets assets;
    auto modes = std::make_shared<GameModeSet>(LoadGameModes(data::AssetDir() / "modes.json"));
    for (GameModeData& mode : *modes) {
        mode.StartTimer = clockSeconds;
    }
    assets.modes = modes;
    assets.player = [marksman](engine::Scene& scene) {
        PlayerParts parts;
        parts.root = scene.CreateObject("StandInPlayer");
        parts.root->SetTag("Player");
        parts.player = parts.root->AddComponent<engine::FirstPersonPlayer>();
        parts.record = parts.root->AddComponent<K_PlayerStats>();
        if (marksman) {
            parts.root->AddComponent<Marksman>();
        }
        return parts;
    };
    return assets;
}

HeadlessMatchResult Play(GameModeType mode, int map, int level, const MatchSceneAssets& assets,
                         std::uint32_t seed = 1) {
    HeadlessMatchOptions options;
    options.mode = mode;
    options.map = map;
    options.level = level;
    options.seed = seed;
    options.gameSecondsLimit = 600.0;
    return RunHeadlessMatch(options, assets);
}

TEST(SoloMatch, CampaignLevelZeroIsWonOnEachMapAndStoresStarsAndTheUnlockOnce) {
    engine::LogCapture log;
    for (int map : {0, 1}) {
        SCOPED_TRACE("map " + std::to_string(map));
        engine::TemporaryPreferenceStore prefs;
        const HeadlessMatchResult first = Play(GameModeType::Levels, map, 0, SoloAssets(true));
        ASSERT_TRUE(first.report) << first.error;
        const MatchReport& r = *first.report;
        EXPECT_TRUE(r.finished);
        EXPECT_TRUE(r.playerWon);
        EXPECT_EQ(r.winner, "the player");
        EXPECT_EQ(r.level, 0);
        ASSERT_FALSE(r.combatants.empty());
        EXPECT_TRUE(r.combatants[0].isPlayer);
        const int target = map == 0 ? 3 : 4;  // the shipped level 0 of each map
        EXPECT_EQ(r.combatants[0].kills, target);
        EXPECT_EQ(r.combatants.size(), 1u + target) << "every enemy the stream made";
        EXPECT_GT(r.coins, 0);

        engine::PreferenceStore& store = prefs.store();
        const std::string stars = "uStars" + std::to_string(map) + "0";
        // Kills met, and at least one of: a headshot, more than half health at the win.
        EXPECT_GE(store.GetInt(stars, 0), 2);
        EXPECT_EQ(store.GetInt("uLevels" + std::to_string(map), 0), 1);
        EXPECT_EQ(store.GetInt("TotalMissionsCompleted", 0), 1);
        EXPECT_EQ(store.GetInt("LvlMatches", 0), 1);
        EXPECT_EQ(store.GetInt("LvlCleared", 0), 1);
        EXPECT_EQ(store.GetInt("LvlKills", 0), target);
        EXPECT_EQ(store.GetInt("MPmatches", 0), 0);

        // Won again: paid again, but nothing more unlocked.
        const HeadlessMatchResult again = Play(GameModeType::Levels, map, 0, SoloAssets(true));
        ASSERT_TRUE(again.report && again.report->playerWon) << again.error;
        EXPECT_EQ(store.GetInt("uLevels" + std::to_string(map), 0), 1);
        EXPECT_EQ(store.GetInt("TotalMissionsCompleted", 0), 1);
        EXPECT_EQ(store.GetInt("LvlCleared", 0), 2);
    }
}

TEST(SoloMatch, ZombieLevelZeroNeedsFiveKillsAndUnlocksTheNextLevel) {
    engine::LogCapture log;
    engine::TemporaryPreferenceStore prefs;
    const HeadlessMatchResult result = Play(GameModeType::ZombieMode, 0, 0, SoloAssets(true));
    ASSERT_TRUE(result.report) << result.error;
    const MatchReport& r = *result.report;
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(r.playerWon);
    EXPECT_EQ(r.combatants.at(0).kills, 5);
    EXPECT_EQ(r.combatants.size(), 6u) << "exactly as many zombies as the target";
    EXPECT_EQ(prefs.store().GetInt("ZombieLevels", 0), 1);
    EXPECT_EQ(prefs.store().GetInt("LvlCleared", 0), 1);
    EXPECT_EQ(prefs.store().GetInt("uLevels0", 0), 0) << "zombie wins unlock no campaign level";
}

TEST(SoloMatch, APlayerWhoNeverFiresLosesAtTimeUpAndUnlocksNothing) {
    engine::LogCapture log;
    for (GameModeType mode : {GameModeType::Levels, GameModeType::ZombieMode}) {
        engine::TemporaryPreferenceStore prefs;
        const HeadlessMatchResult result = Play(mode, 0, 0, SoloAssets(false, 15.0f));
        ASSERT_TRUE(result.report) << result.error;
        EXPECT_TRUE(result.report->finished);
        EXPECT_FALSE(result.report->playerWon);
        EXPECT_NEAR(result.report->gameSeconds, 15.0, 0.1);
        // Nobody dies, so the stream stops at the most alive at once: 1 in campaign level 0,
        // 5 (all of them) in zombie level 0.
        EXPECT_EQ(result.report->combatants.size(), mode == GameModeType::Levels ? 2u : 6u);
        EXPECT_EQ(result.report->levelXp, 75);
        EXPECT_EQ(result.report->coins, 0);
        EXPECT_EQ(prefs.store().GetInt("LvlMatches", 0), 1);
        EXPECT_EQ(prefs.store().GetInt("LvlCleared", 0), 0);
        EXPECT_EQ(prefs.store().GetInt("uLevels0", 0), 0);
        EXPECT_EQ(prefs.store().GetInt("ZombieLevels", 0), 0);
        EXPECT_FALSE(prefs.store().HasKey("uStars00"));
    }
}

TEST(SoloMatch, TheSameSeedPlaysTheSameMatch) {
    engine::LogCapture log;
    auto play = [](std::uint32_t seed) {
        engine::TemporaryPreferenceStore prefs;
        return FormatJson(*Play(GameModeType::ZombieMode, 1, 0, SoloAssets(true), seed).report);
    };
    const std::string first = play(5);
    EXPECT_EQ(first, play(5));
    EXPECT_NE(first, play(6));
}

TEST(SoloMatch, ALevelBeyondTheLevelsIsRefusedNamingIt) {
    engine::TemporaryPreferenceStore prefs;
    struct Case {
        GameModeType mode;
        int level;
        const char* said;
    };
    for (const Case& c : {Case{GameModeType::Levels, 50, "map 0 has 50 campaign levels (0 to 49)"},
                          Case{GameModeType::ZombieMode, 50, "50 zombie levels (0 to 49)"}}) {
        const HeadlessMatchResult result = Play(c.mode, 0, c.level, SoloAssets(true));
        EXPECT_FALSE(result.report);
        EXPECT_NE(result.error.find("--level 50"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.said), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace skirmish

namespace skirmish {
namespace {

// The real player on autopilot against the real enemy stream: each level plays to its end, and
// the store holds exactly what its result pays.
TEST(SoloMatch, TheAutopilotPlaysLevelZeroOfEachKindToItsEnd) {
    engine::LogCapture log;
    struct Case {
        GameModeType mode;
        int map;
    };
    for (const Case& c : {Case{GameModeType::Levels, 0}, Case{GameModeType::Levels, 1},
                          Case{GameModeType::ZombieMode, 0}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " on map " + std::to_string(c.map));
        engine::TemporaryPreferenceStore prefs;
        const HeadlessMatchResult result = Play(c.mode, c.map, 0, ShippedMatchAssets(), 7);
        ASSERT_TRUE(result.report) << result.error;
        const MatchReport& r = *result.report;
        EXPECT_TRUE(r.finished);
        engine::PreferenceStore& store = prefs.store();
        EXPECT_EQ(store.GetInt("LvlMatches", 0), 1);
        EXPECT_EQ(store.GetInt("LvlCleared", 0), r.playerWon ? 1 : 0);
        const std::string unlock =
            c.mode == GameModeType::Levels ? "uLevels" + std::to_string(c.map) : "ZombieLevels";
        EXPECT_EQ(store.GetInt(unlock, 0), r.playerWon ? 1 : 0);
    }
}

// Level 0 of the campaign and of the zombies is where a new player starts: a decent one (the
// autopilot aims and reacts like a thumb) must win it most of the time on every map. Enemies
// tuned for the team modes' bots won none of them on map 1. Nine seeds, not three: it wins
// about four in five, and of three matches two are lost often enough that any change to what
// the seeds draw would flip the verdict.
TEST(SoloMatch, TheAutopilotWinsMostLevelZeroMatchesOnEveryMap) {
    engine::LogCapture log;
    for (GameModeType mode : {GameModeType::Levels, GameModeType::ZombieMode}) {
        for (int map : {0, 1}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " on map " +
                         std::to_string(map));
            int won = 0;
            constexpr int kSeeds = 9;
            for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
                engine::TemporaryPreferenceStore prefs;
                const HeadlessMatchResult result = Play(mode, map, 0, ShippedMatchAssets(), seed);
                ASSERT_TRUE(result.report && result.report->finished) << result.error;
                won += result.report->playerWon ? 1 : 0;
            }
            EXPECT_GT(won, kSeeds / 2);
        }
    }
}

}  // namespace
}  // namespace skirmish
