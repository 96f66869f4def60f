// Two matches in one process: the second starts from nothing of the first (no hub, clock, team
// manager, spawner, listeners, start signal or testing mode) and, played the same way, ends the
// same way. A restart from the pause menu, a batch of headless matches and the tests all rely
// on it.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/k_health.h"
#include "hud/score_board_manager.h"
#include "match/tdm_mode.h"
#include "match_fixture.h"
#include "platform/core/time.h"

namespace skirmish {
namespace {

using match_test::MatchScene;

// Stands in for the match spawner: registers itself with the team manager the way the real one
// does, and gives a respawned bot a fresh life.
class FreshLifeSpawner : public CombatantSpawner {
public:
    void Awake() override {
        if (!K_TeamManager::spawner()) {
            K_TeamManager::spawner() = this;
        }
    }
    void Respawn(engine::GameObject& combatant, int /*teamId*/, float /*wait*/) override {
        combatant.SetActive(false);
        combatant.SetActive(true);  // health restores its hit points when enabled
        ++respawns;
    }
    void RespawnPlayer(float /*wait*/) override {}
    int respawns = 0;
};

// Stands in for the sound service: plays (counts) a kill line while it is enabled.
class KillSoundCounter : public engine::Component {
public:
    void OnEnable() override {
        sub_ = GameManager::OnPlayerKillSound().Subscribe([this] { ++played; });
    }
    void OnDisable() override { sub_.Reset(); }
    int played = 0;

private:
    engine::Subscription sub_;
};

struct ShortMatchResult {
    std::optional<bool> playerWon;
    int endFrame = -1;  // the frame the game over was announced
    int team1Kills = 0;
    int team2Kills = 0;
    std::string team1KillsText;
    std::string clockText;
    int killSounds = 0;
    int headShotBanners = 0;
    int respawns = 0;
    std::string records;  // every combatant's kills/deaths/score

    bool operator==(const ShortMatchResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShortMatchResult& o) {
    return out << "won " << (o.playerWon ? (*o.playerWon ? "yes" : "no") : "-") << " at frame "
               << o.endFrame << ", kills " << o.team1Kills << ":" << o.team2Kills << " ("
               << o.team1KillsText << "), clock " << o.clockText << ", sounds " << o.killSounds
               << ", banners " << o.headShotBanners << ", respawns " << o.respawns << ", records "
               << o.records;
}

// A short team deathmatch to 12 kills: the test bench starts it at once, and every third frame
// a random combatant shoots a random bot of the other team (the player only shoots). A killed
// bot asks the registered spawner for a new life, as a dead bot does.
ShortMatchResult PlayShortMatch() {
    MatchScene m(4);
    GameModeData data;
    data.KillsTarget = 12;
    data.StartTimer = 60.0f;
    m.AddHubWithMode<TdmMode>(GameModeType::TDM, data);
    m.scene.CreateObject("Bench")->AddComponent<TestMode>();
    auto* spawner = m.scene.CreateObject("Spawner")->AddComponent<FreshLifeSpawner>();
    auto* sounds = m.scene.CreateObject("Sounds")->AddComponent<KillSoundCounter>();
    auto* board = m.scene.CreateObject("Scoreboard")->AddComponent<ScoreBoardManager>();
    board->t1KillsText = m.scene.CreateObject("Team1Kills")->AddComponent<engine::Text>();
    std::vector<K_PlayerStats*> all = m.team1Records;
    all.insert(all.end(), m.team2Records.begin(), m.team2Records.end());
    for (K_PlayerStats* record : all) {
        if (!record->gameObject().CompareTag("Player")) {
            record->gameObject().AddComponent<K_Health>();
        }
    }
    int banners = 0;
    auto bannerSub = K_Health::OnPlayerHeadShotKill().Subscribe([&banners] { ++banners; });
    ShortMatchResult outcome;
    auto overSub = GameManager::OnGameOver().Subscribe([&](bool won) {
        outcome.playerWon = won;
        outcome.endFrame = static_cast<int>(engine::Time::frameCount());
    });

    for (int frame = 0; frame < 3000 && !outcome.playerWon; ++frame) {
        m.engine.Tick();
        if (frame % 3 != 0 || !GameManager::gameStart()) {
            continue;
        }
        const bool team1Shoots = engine::Random::Range(0, 2) == 0;
        const auto& shooters = team1Shoots ? m.team1Records : m.team2Records;
        const auto& targets = team1Shoots ? m.team2Records : m.team1Records;
        K_PlayerStats* shooter = shooters[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(shooters.size())))];
        // Team 1's entry 0 is the player, who is never a target here.
        const int first = team1Shoots ? 0 : 1;
        K_PlayerStats* target = targets[static_cast<std::size_t>(
            engine::Random::Range(first, static_cast<int>(targets.size())))];
        auto* health = target->gameObject().GetComponent<K_Health>();
        health->ApplyDamage(60.0f, false, shooter, engine::Random::Range(0, 4) == 0);
        if (health->isdead) {
            if (CombatantSpawner* s = K_TeamManager::spawner().get()) {
                s->Respawn(target->gameObject(), target->_teamID, 0.0f);
            }
        }
    }

    outcome.team1Kills = board->Team1Kills();
    outcome.team2Kills = board->Team2Kills();
    outcome.team1KillsText = board->t1KillsText->text;
    outcome.clockText = m.timer->_timeText->text;
    outcome.killSounds = sounds->played;
    outcome.headShotBanners = banners;
    outcome.respawns = spawner->respawns;
    std::ostringstream records;
    for (K_PlayerStats* record : all) {
        records << record->_name << " " << record->pS->kills << "/" << record->pS->deaths << "/"
                << record->pS->score << "; ";
    }
    outcome.records = records.str();

    // What the match leaves behind in its own engine, which must not reach the next one.
    EXPECT_TRUE(TestMode::_testingMode());
    EXPECT_TRUE(K_TeamManager::spawner());
    EXPECT_TRUE(GameManager::instance());
    EXPECT_GT(GameManager::OnKillEvent().ListenerCount(), 0u);
    EXPECT_GT(GameManager::OnPlayerKillSound().ListenerCount(), 0u);
    return outcome;
}

// A fresh engine's view of the class-wide match values.
void ExpectNothingOfAnEarlierMatch() {
    engine::Engine fresh;
    EXPECT_FALSE(GameManager::instance());
    EXPECT_FALSE(GameManager::gameStart());
    EXPECT_FALSE(GameManager::OnKillEvent().HasListeners());
    EXPECT_FALSE(GameManager::OnGameOver().HasListeners());
    EXPECT_FALSE(GameManager::OnObjectiveEvent().HasListeners());
    EXPECT_FALSE(GameManager::OnPlayerKillSound().HasListeners());
    EXPECT_FALSE(K_Timer::instance());
    EXPECT_FALSE(K_Timer::OnTimeUp().HasListeners());
    EXPECT_FALSE(K_TeamManager::instance());
    EXPECT_FALSE(K_TeamManager::spawner());
    EXPECT_FALSE(ScoreBoardManager::instance());
    EXPECT_FALSE(MatchRecord::Current().HasSides());
    EXPECT_FALSE(TestMode::instance());
    EXPECT_FALSE(TestMode::_testingMode());
    EXPECT_FALSE(K_Health::OnPlayerHeadShotKill().HasListeners());
}

TEST(MatchState, ASecondMatchInTheSameProcessStartsFromNothingAndEndsTheSame) {
    const ShortMatchResult first = PlayShortMatch();
    ASSERT_TRUE(first.playerWon.has_value()) << "the first match did not end: " << first;
    EXPECT_GT(first.killSounds, 0) << first;
    EXPECT_GT(first.respawns, 0) << first;
    EXPECT_EQ(std::max(first.team1Kills, first.team2Kills), 12) << first;

    ExpectNothingOfAnEarlierMatch();

    const ShortMatchResult second = PlayShortMatch();
    EXPECT_EQ(second, first);
}

TEST(MatchState, EachEngineHasItsOwnValuesAndANestedOneLeavesTheOuterAlone) {
    engine::Engine outer;
    GameManager::gameStart() = true;
    {
        engine::Engine inner;
        EXPECT_FALSE(GameManager::gameStart());
        GameManager::gameStart() = false;
    }
    EXPECT_TRUE(GameManager::gameStart()) << "the outer engine's match is still running";
}

}  // namespace
}  // namespace skirmish
