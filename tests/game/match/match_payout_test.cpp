// The end-of-match payout, worked out by hand for a table of matches and checked twice: through
// the rule and a store, and through whole headless matches whose player scripts the row's result.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "combat/k_health.h"
#include "data/game_mode_data.h"
#include "data/json_reader.h"
#include "match/game_manager.h"
#include "match/game_mode.h"
#include "match/k_player_stats.h"
#include "match/match_payout.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "progress/currency_manager.h"
#include "scenes/headless_match.h"
#include "scenes/player_template.h"

namespace skirmish {
namespace {

using KeyValues = std::vector<std::pair<std::string, int>>;

constexpr int kStartCoins = 100;

struct PayoutRow {
    const char* name = "";
    MatchOutcome outcome;
    bool doubled = false;
    KeyValues before = {};  // the starting store
    // Expected, by hand: what the store gains, the stars the dialog lights, and keys after.
    int levelXp = 0;
    int rankXp = 0;
    int coins = 0;
    std::optional<int> starsShown = {};
    KeyValues after = {};   // a value of -1: the key must be missing
    bool headless = false;  // also played as a whole headless match
};

// Each row's numbers follow from: a loss pays 75 experience and nothing else; a win's base is
// 25 + 5 x kills + capture points and pays base + 75 experience; MP wins add the base as rank
// experience and 2 x base coins; campaign and zombie wins pay 20 x level + 2 x base + 100
// coins; coins stop at 5000 before the doubling, which pays the experience and coins again.
const std::vector<PayoutRow>& PayoutRows() {
    using M = GameModeType;
    static const std::vector<PayoutRow> rows = {
        {.name = "tdm win extends the streak",
         .outcome = {.mode = M::TDM,
                     .won = true,
                     .kills = 7,
                     .deaths = 4,
                     .capturePoints = 3,
                     .headshots = 2},
         .before = {{"MPwinstreak", 2}},
         .levelXp = 25 + 35 + 3 + 75,
         .rankXp = 63,
         .coins = 126,
         .starsShown = 3,
         .after = {{"MPwinstreak", 3},
                   {"MPmatches", 1},
                   {"MPwins", 1},
                   {"MPkills", 7},
                   {"MPheadshots", 2},
                   {"MPdeaths", 4},
                   {"LvlMatches", -1}},
         .headless = true},
        {.name = "tdm win doubled: experience and coins twice, rank once",
         .outcome = {.mode = M::TDM, .map = 1, .won = true, .kills = 7, .capturePoints = 3},
         .doubled = true,
         .levelXp = 2 * 138,
         .rankXp = 63,
         .coins = 2 * 126,
         .starsShown = 3,
         .after = {{"MPwinstreak", 1}}},
        {.name = "domination loss ends the streak",
         .outcome =
             {.mode = M::Domination, .kills = 4, .deaths = 6, .capturePoints = 20, .headshots = 1},
         .before = {{"MPwinstreak", 5}, {"MPwins", 9}},
         .levelXp = 75,
         .after =
             {{"MPwinstreak", 0}, {"MPmatches", 1}, {"MPwins", 9}, {"MPkills", 4}, {"MPdeaths", 6}},
         .headless = true},
        {.name = "ffa loss doubled: the loss experience again, no coins",
         .outcome = {.mode = M::FreeForAll, .kills = 9},
         .doubled = true,
         .levelXp = 150,
         .after = {{"MPwinstreak", 0}}},
        {.name = "first campaign win unlocks the next level",
         .outcome = {.mode = M::Levels, .won = true, .kills = 3, .headshots = 1, .stars = 3},
         .levelXp = 40 + 75,
         .coins = 0 + 80 + 100,
         .starsShown = 3,
         .after = {{"uStars00", 3},
                   {"uLevels0", 1},
                   {"TotalMissionsCompleted", 1},
                   {"LvlMatches", 1},
                   {"LvlCleared", 1},
                   {"LvlKills", 3},
                   {"LvlHeadshots", 1},
                   {"MPmatches", -1}},
         .headless = true},
        {.name = "campaign replay keeps better stars and unlocks nothing",
         .outcome = {.mode = M::Levels, .map = 1, .level = 2, .won = true, .kills = 4, .stars = 1},
         .before = {{"uLevels1", 5}, {"uStars12", 3}, {"TotalMissionsCompleted", 7}},
         .levelXp = 45 + 75,
         .coins = 40 + 90 + 100,
         .starsShown = 1,
         .after = {{"uStars12", 3}, {"uLevels1", 5}, {"TotalMissionsCompleted", 7}}},
        {.name = "campaign win in the newest level",
         .outcome = {.mode = M::Levels, .level = 2, .won = true, .kills = 5, .stars = 2},
         .before = {{"uLevels0", 2}, {"uStars02", 1}},
         .levelXp = 50 + 75,
         .coins = 40 + 100 + 100,
         .starsShown = 2,
         .after = {{"uLevels0", 3}, {"uStars02", 2}, {"TotalMissionsCompleted", 1}}},
        {.name = "coins stop at 5000 before the doubling",
         .outcome = {.mode = M::Levels, .level = 400, .won = true, .kills = 10},
         .doubled = true,
         .levelXp = 2 * (75 + 75),
         .coins = 10000,
         .starsShown = 0,
         .after = {{"uLevels0", 1}, {"uStars0400", -1}}},
        {.name = "campaign loss: experience only, the MP streak untouched",
         .outcome = {.mode = M::Levels, .kills = 2, .headshots = 1},
         .before = {{"MPwinstreak", 4}},
         .levelXp = 75,
         .after = {{"MPwinstreak", 4},
                   {"LvlMatches", 1},
                   {"LvlCleared", -1},
                   {"LvlKills", 2},
                   {"uLevels0", -1},
                   {"uStars00", -1}},
         .headless = true},
        {.name = "zombie win in the newest level",
         .outcome = {.mode = M::ZombieMode, .level = 3, .won = true, .kills = 5},
         .before = {{"ZombieLevels", 3}},
         .levelXp = 50 + 75,
         .coins = 60 + 100 + 100,
         .starsShown = 3,
         .after = {{"ZombieLevels", 4}, {"LvlCleared", 1}, {"uLevels0", -1}},
         .headless = true},
        {.name = "zombie replay unlocks nothing",
         .outcome = {.mode = M::ZombieMode, .map = 1, .level = 1, .won = true, .kills = 6},
         .before = {{"ZombieLevels", 4}},
         .levelXp = 55 + 75,
         .coins = 20 + 110 + 100,
         .starsShown = 3,
         .after = {{"ZombieLevels", 4}},
         .headless = true},
        {.name = "a zombie win past the newest level raises it by one only",
         .outcome = {.mode = M::ZombieMode, .level = 6, .won = true},
         .before = {{"ZombieLevels", 2}},
         .levelXp = 100,
         .coins = 120 + 50 + 100,
         .starsShown = 3,
         .after = {{"ZombieLevels", 3}, {"TotalMissionsCompleted", -1}}},
    };
    return rows;
}

void SetAll(engine::PreferenceStore& store, const KeyValues& values) {
    for (const auto& [key, value] : values) {
        store.SetInt(key, value);
    }
    store.Flush();
}

// The row's gains in experience and coins, and the keys it names, as found in `store`.
void ExpectStoreAfter(const PayoutRow& row, const engine::PreferenceStore& store, int levelXp,
                      int rankXp, int coins) {
    EXPECT_EQ(levelXp, row.levelXp);
    EXPECT_EQ(rankXp, row.rankXp);
    EXPECT_EQ(coins, row.coins);
    for (const auto& [key, value] : row.after) {
        if (value < 0) {
            EXPECT_FALSE(store.HasKey(key)) << key;
        } else {
            EXPECT_EQ(store.GetInt(key, 0), value) << key;
        }
    }
}

TEST(MatchPayoutRule, EveryRowPaysWhatItsHandWorkingSays) {
    engine::LogCapture log;
    for (const PayoutRow& row : PayoutRows()) {
        SCOPED_TRACE(row.name);
        engine::TemporaryPreferenceStore prefs;
        engine::Engine engine;
        engine.CreateLiveScene("wallet").CreateObject("wallet")->AddComponent<CurrencyManager>(
            WalletData{kStartCoins, 0});
        SetAll(prefs.store(), row.before);

        const MatchPayout payout =
            ComputeMatchPayout(row.outcome, ReadPayoutStoredState(row.outcome));
        EXPECT_EQ(payout.starsShown, row.starsShown);
        ASSERT_TRUE(payout.payment.Apply());
        if (row.doubled) {
            ASSERT_TRUE(payout.doubling.Apply());
        }
        engine::PreferenceStore& saved = prefs.Reopen();  // paid means saved
        ExpectStoreAfter(row, saved, saved.GetInt("playerLevelXp", 0),
                         saved.GetInt("playerRankXp", 0), saved.GetInt("Coins", 0) - kStartCoins);
    }
}

// The player of a scripted match: as soon as the match runs it has the row's score, makes its
// headshots and kills count for the objectives, and ends the match with the row's result. Its
// score is held there to the end, so nothing on the field can change the outcome. It also notes
// the level experience stored when the game over is announced, before any end screen.
class ScriptedResult : public engine::Component {
public:
    ScriptedResult(MatchOutcome outcome, std::shared_ptr<int> levelXpAtGameOver)
        : outcome_(outcome), levelXpAtGameOver_(std::move(levelXpAtGameOver)) {}

    void OnEnable() override {
        gameOverSub_ = GameManager::OnGameOver().Subscribe([this](bool) {
            *levelXpAtGameOver_ = engine::PreferenceStore::Current().GetInt("playerLevelXp", 0);
        });
    }
    void OnDisable() override { gameOverSub_.Reset(); }

    void Update() override {
        auto* self = gameObject().GetComponent<K_PlayerStats>();
        GameManager* hub = GameManager::instance().get();
        if (!self || !hub || (!GameManager::gameStart() && !ended_)) {
            return;
        }
        self->pS->kills = outcome_.kills;
        self->pS->deaths = outcome_.deaths;
        self->pS->capturePoints = outcome_.capturePoints;
        if (ended_) {
            return;
        }
        ended_ = true;
        for (int i = 0; i < outcome_.kills; ++i) {
            hub->OnObjectiveHappend(ObjectiveType::kills);
        }
        for (int i = 0; i < outcome_.headshots; ++i) {
            K_Health::OnPlayerHeadShotKill().Invoke();
        }
        if (outcome_.won && outcome_.mode == GameModeType::Levels && hub->currentMode) {
            hub->currentMode->CheckGameCondition(nullptr);  // the campaign's own win check
        } else {
            hub->GameOver(outcome_.won);
        }
    }

private:
    MatchOutcome outcome_;
    std::shared_ptr<int> levelXpAtGameOver_;
    engine::Subscription gameOverSub_;
    bool ended_ = false;
};

MatchSceneAssets ScriptedMatch(const MatchOutcome& outcome,
                               std::shared_ptr<int> levelXpAtGameOver) {
    MatchSceneAssets assets;
    auto modes = std::make_shared<GameModeSet>(LoadGameModes(data::AssetDir() / "modes.json"));
    for (GameModeData& mode : *modes) {
        mode.StartTimer = 600.0f;  // the clock never ends these matches
    }
    assets.modes = modes;
    assets.wallet = WalletData{kStartCoins, 0};
    assets.walletGiven = true;
    assets.soldier = {"StandInBot",
                      [](engine::GameObject& root) { root.AddComponent<K_PlayerStats>(); }};
    assets.player = [outcome, levelXpAtGameOver](engine::Scene& scene) {
        PlayerParts parts = BuildPlayer(scene);
        parts.root->AddComponent<ScriptedResult>(outcome, levelXpAtGameOver);
        return parts;
    };
    return assets;
}

// The same rows through the whole program path: the runner pays at the game over, the match
// screen plays its end sequence, and the report and the store show the row's payout.
TEST(MatchPayoutHeadless, ScriptedMatchesPayWhatTheRowsSay) {
    engine::LogCapture log;  // stand-in bots have no spawner to be placed by
    for (const PayoutRow& row : PayoutRows()) {
        if (!row.headless) {
            continue;
        }
        SCOPED_TRACE(row.name);
        engine::TemporaryPreferenceStore prefs;
        SetAll(prefs.store(), row.before);
        HeadlessMatchOptions options;
        options.mode = row.outcome.mode;
        options.map = row.outcome.map;
        options.level = row.outcome.level;
        options.gameSecondsLimit = 120.0;
        auto levelXpAtGameOver = std::make_shared<int>(-1);
        const HeadlessMatchResult result =
            RunHeadlessMatch(options, ScriptedMatch(row.outcome, levelXpAtGameOver));
        ASSERT_TRUE(result.report) << result.error;
        const MatchReport& r = *result.report;
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.playerWon, row.outcome.won);
        ExpectStoreAfter(row, prefs.store(), r.levelXp, r.rankXp, r.coins);
        // Paid the moment the game was over, wins too: no end screen's button stood in between.
        EXPECT_EQ(*levelXpAtGameOver, row.levelXp);
        EXPECT_EQ(prefs.store().GetInt("Coins", 0) - kStartCoins, row.coins);
    }
}

}  // namespace
}  // namespace skirmish
