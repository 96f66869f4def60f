/*
 * Runs one match from scene loading to the end dialog without a window and turns what happened
 * into a report. Options are checked and the selections stored first, then the listeners are
 * attached, and only then is a scene loaded, so no event of the match is missed. The loop ticks
 * the engine and reads the match's state after the tick: start and end times are latched once, and
 * the payout is made in the game-over handler. The report is put together afterwards from
 * differences in the store, the combatants' rows and the event trace, while the engine is still
 * alive.
 */
#include "scenes/headless_match.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/combat_ledger.h"
#include "combat/k_health.h"
#include "data/asset_registry.h"
#include "data/data_error.h"
#include "data/map_definition.h"
#include "data/missions.h"
#include "hud/ui_manager.h"
#include "match/app_controller.h"
#include "match/domination_mode.h"
#include "match/enemy_data_loader.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/k_team_manager.h"
#include "match/k_timer.h"
#include "match/match_outcome.h"
#include "match/match_record.h"
#include "match/match_settlement.h"
#include "match/team_player_creator.h"
#include "match/test_mode.h"
#include "match/zombie_mode.h"
#include "platform/core/asset_failures.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/log.h"
#include "platform/core/presentation.h"
#include "platform/core/stop_signals.h"
#include "platform/kit/first_person_player.h"
#include "platform/ui/widgets.h"
#include "progress/currency_manager.h"
#include "progress/pref_keys.h"
#include "scenes/combatant_watch.h"
#include "scenes/match_trace_file.h"
#include "scenes/flow_watch.h"
#include "scenes/solo_combatants.h"

namespace skirmish {

namespace {

// The match as it runs: when it started and ended, and how.
struct Progress {
    std::optional<double> startedAt;
    std::optional<double> endedAt;
    // Empty until the game-over event arrives, so it tells an undecided match from a lost one.
    std::optional<bool> playerWon;
};

// An empty reference counts as hidden, and so does an object whose own flag is on but whose parent
// is switched off.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

// What the player does on the end screens: closes the scorecard when its button shows. The
// match is paid by then; the screens are played to their dialog so that a run lasts, frame for
// frame, as long as a player's would. Returns true once the dialog is up.
bool PlayEndScreens(UiManager& ui) {
    // Called once a frame after the game is over. Both the button and its panel must show, so
    // nothing is clicked during the earlier part of the sequence. An object without a Button
    // component goes straight to the handler.
    if (Shown(ui._scorecardNextBtn) && Shown(ui._scoreCardPanel)) {
        if (auto* button = ui._scorecardNextBtn->GetComponent<engine::Button>()) {
            button->Click();
        } else {
            ui.OnScoreCardNextBtn();
        }
    }
    return Shown(ui.WinDialouge) || Shown(ui.LoseDialouge);
}

// Domination is scored by capture points and the other modes by kills: two team members with 3 and
// 5 kills give 8. A team with no rows scores 0.
int TeamScore(const std::vector<CombatantReport>& rows, int team, GameModeType mode) {
    int total = 0;
    for (const CombatantReport& row : rows) {
        if (row.team == team) {
            total += mode == GameModeType::Domination ? row.capturePoints : row.kills;
        }
    }
    return total;
}

// Every combatant of the match record, side 1 then side 2, in slot order.
std::vector<CombatantReport> RecordRows(const MatchRecord& record, const K_PlayerStats* player,
                                        const CombatLedger& ledger) {
    std::vector<CombatantReport> rows;
    for (const K_PlayerStats* combatant : record.AllRecords()) {
        CombatantReport c = CombatantLine(*combatant, ledger, combatant->_name);
        // The player's row is matched by pS, not by the address of the stats object; with no
        // player, no row is marked.
        c.isPlayer = player && player->pS == combatant->pS;
        rows.push_back(std::move(c));
    }
    return rows;
}

std::string Winner(const MatchReport& r) {
    if (!IsMultiplayerMode(r.mode)) {
        return r.playerWon ? "the player" : "the enemies";
    }
    if (r.mode != GameModeType::FreeForAll) {
        return r.playerWon ? "team 1" : "team 2";
    }
    // The top of the kill table; the player wins a shared top.
    const CombatantReport* best = nullptr;
    for (const CombatantReport& c : r.combatants) {
        // A bot listed first with 7 kills gives way to a player with 7, and a later bot with 7
        // does not displace that player. Between tied bots the one listed first stays.
        if (!best || c.kills > best->kills || (c.kills == best->kills && c.isPlayer)) {
            best = &c;
        }
    }
    return best ? best->name : "nobody";
}

// Why `level` cannot be played in a campaign or zombie match on `map`, or empty.
std::optional<std::string> SoloLevelError(GameModeType mode, int map, int level) {
    const std::string asked = "--level " + std::to_string(level) + ": ";
    // Zombie levels are counted by a constant, so no file is opened for them. Campaign levels
    // depend on the map's missions file, and if that cannot be loaded its own message is returned
    // in place of the level message.
    if (mode == GameModeType::ZombieMode) {
        if (level < 0 || level >= kZombieLevelCount) {
            return asked + "there are " + std::to_string(kZombieLevelCount) +
                   " zombie levels (0 to " + std::to_string(kZombieLevelCount - 1) + ")";
        }
        return std::nullopt;
    }
    std::shared_ptr<const Missions> missions;
    try {
        missions = data::AssetRegistry::Current().GetMissions(map);
    } catch (const data::DataError& e) {
        return std::string(e.what());
    }
    const int count = static_cast<int>(missions->_levels.size());
    if (level < 0 || level >= count) {
        return asked + "map " + std::to_string(map) + " has " + std::to_string(count) +
               " campaign levels (0 to " + std::to_string(count - 1) + ")";
    }
    return std::nullopt;
}

}  // namespace

HeadlessMatchResult RunHeadlessMatch(const HeadlessMatchOptions& options,
                                     const MatchSceneAssets& assets) {
    // The selections are static and would carry over from an earlier match in the same process, so
    // they are cleared before anything is chosen.
    AppController::ResetToDefaults();
    engine::Engine engine(engine::EngineConfig{.seed = options.seed});
    // No window: the work that only feeds a picture waits until somebody reads it.
    engine.Facility<engine::Presentation>().SetWatched(false);

    // Needs the engine built above: the map is drawn after its seed is set, so the same seed gives
    // the same map. A map named in the options takes no draw.
    const int maps = AvailableMapCount();
    if (maps == 0) {
        return {std::nullopt, "no maps in " + data::MapFile(0).parent_path().string()};
    }
    const int map = options.map ? *options.map : engine::Random::Range(0, maps);
    if (map >= maps) {
        return {std::nullopt, "--map " + std::to_string(map) +
                                  ": there is no such map (maps 0 to " + std::to_string(maps - 1) +
                                  " ship)"};
    }
    // The level is checked before any scene is registered or loaded, so a wrong one is refused at
    // once. In the lobby modes it is ignored.
    const bool solo = !IsMultiplayerMode(options.mode);
    if (solo) {
        if (std::optional<std::string> error = SoloLevelError(options.mode, map, options.level)) {
            return {std::nullopt, *error};
        }
        AppController::SelectedLevelId = options.level;
        // What the loading screen sets before a zombie match.
        AppController::_ZombieTarget = ZombieKillTarget(options.level);
    }
    AppController::SelectedMode = options.mode;
    AppController::SelectedEnvironment = map;
    AppController::_gamePlayScene = MatchSceneNumber(map);
    RegisterMatchScenes(engine, assets);

    // The store may already hold progress, so the report gives differences: 120 before and 170
    // after is reported as 50.
    const int levelXpBefore = prefs::playerLevelXp.Get();
    const int rankXpBefore = prefs::playerRankXp.Get();
    std::optional<int> coinsBefore;  // once the wallet has seeded a new store

    Progress progress;
    int headshots = 0;  // the player's killing headshots, counted as the match screen counts them
    // This handler and those below capture locals of this function by reference, so none of them
    // may be kept beyond it.
    engine::Subscription headshotSub =
        K_Health::OnPlayerHeadShotKill().Subscribe([&headshots] { ++headshots; });
    // Subscribed before the scene exists, so this runs before the match screen hears of the end.
    engine::Subscription gameOver =
        GameManager::OnGameOver().Subscribe([&progress, &headshots](bool won) {
            progress.playerWon = won;
            // Paid by the rule the moment the game is over: no button on the end screens stands
            // between a headless match and its payout. The screen, when its sequence gets there,
            // shows these numbers and pays nothing again.
            if (std::optional<MatchOutcome> outcome = CurrentMatchOutcome(won, headshots)) {
                MatchSettlement::Current().Settle(GameManager::instance().get(), *outcome);
            }
        });
    CombatLedger& ledger = engine.Facility<CombatLedger>();
    engine::Subscription deaths = GameManager::OnKillEvent().Subscribe(
        [&ledger](K_PlayerStats*, K_PlayerStats* victim) { ledger.Died(victim); });
    SoloCombatants soloRows(ledger);
    CombatantWatch watch(ledger);
    std::optional<double> firstKillAt;
    // Counts a kill that has a killer and falls within play, so a fall is not a first kill here.
    // The flow report's own first kill takes whatever kill event comes first, and the two times
    // can differ.
    engine::Subscription firstKill = GameManager::OnKillEvent().Subscribe(
        [&firstKillAt, &engine](K_PlayerStats* killer, K_PlayerStats*) {
            if (killer && !firstKillAt && GameManager::gameStart()) {
                firstKillAt = engine.time().time;
            }
        });
    std::optional<MatchTraceFile> traceFile;
    if (options.traceFile) {
        traceFile.emplace(*options.traceFile);
        // A trace file that cannot be opened refuses the run here, before the match is played.
        if (!traceFile->ok()) {
            return {std::nullopt, traceFile->error()};
        }
        engine.Facility<engine::EventTrace>().SetListener(
            [&traceFile, &engine](std::string_view kind, std::string_view detail) {
                traceFile->Entry(engine.time().time, engine.time().frameCount, kind, detail);
            });
    }
    FlowWatch flow;
    engine::Subscription flowKills;
    if (options.flow) {
        flowKills = GameManager::OnKillEvent().Subscribe(
            [&flow, &progress, &engine](K_PlayerStats* killer, K_PlayerStats* victim) {
                flow.Kill(engine.time().time - progress.startedAt.value_or(0.0), killer, victim);
            });
    }

    // Campaign and zombie matches have no lobby: the loading screen sends them to the match.
    engine.LoadSceneAsync(solo ? AppController::_gamePlayScene
                               : AppController::_gamePlayLoadingScene);
    bool paidOut = false;
    bool stoppedAtFrameLimit = false;
    bool matchTicked = false;
    while (!paidOut) {
        engine.Tick();
        // Checked straight after the tick and ahead of the stop signal, so when both happen in one
        // frame the failed asset is what the result names.
        if (const std::optional<std::string>& failure =
                engine.Facility<engine::AssetFailures>().first()) {
            return {std::nullopt, *failure};
        }
        if (const int signal = engine::StopSignals::Received()) {
            HeadlessMatchResult stopped{
                std::nullopt, std::string("stopped by ") + engine::StopSignals::Name(signal) +
                                  " at frame " + std::to_string(engine.time().frameCount) +
                                  "; the match was not finished and has no report"};
            stopped.stopSignal = signal;
            return stopped;
        }
        const double now = engine.time().time;
        // The wallet appears some frames into the run; the first frame that has it fixes the
        // starting balance, and later frames leave it alone.
        if (!coinsBefore && CurrencyManager::instance()) {
            coinsBefore = CurrencyManager::instance()->GetCoins();
        }
        if (GameManager::gameStart() && !progress.startedAt) {
            progress.startedAt = now;
        }
        if (GameManager::gameStart()) {
            watch.Frame(engine);
            if (traceFile) {
                traceFile->MaybeSample(now, engine.time().frameCount, watch.Sample(engine));
            }
        }
        if (options.flow && GameManager::gameStart()) {
            flow.Frame(engine);
        }
        // The game also counts as not started before play begins, so the end is the first frame
        // without play after a recorded start. A start at 12.5 s and an end at 312.5 s give 300 s
        // of play.
        if (!GameManager::gameStart() && progress.startedAt && !progress.endedAt) {
            progress.endedAt = now;
        }
        // Tests whether the result is known, not whether the player won: a lost match has to go
        // through its end screens too, or the loop would run on to a limit.
        if (progress.playerWon && UiManager::instance()) {
            paidOut = PlayEndScreens(*UiManager::instance());
        }
        // The limit is tested after the frame was played: with a limit of 600 the loop leaves once
        // the count has reached 600. If the dialog comes up on that same frame, the report is both
        // finished and marked as stopped.
        if (options.frameLimit && engine.time().frameCount >= *options.frameLimit) {
            stoppedAtFrameLimit = true;
            break;
        }
        if (options.stopAtMatchStart && GameManager::instance()) {
            if (matchTicked) {
                stoppedAtFrameLimit = true;
                break;
            }
            matchTicked = true;  // live since the end of this frame: the next one is its first
        }
        // Sets neither flag, so a match that ran out of game time is reported unfinished without
        // being marked as stopped on request.
        if (now > options.gameSecondsLimit) {
            engine::Log::Warning("headless match: no end after " +
                                 std::to_string(options.gameSecondsLimit) +
                                 " s of game time; stopped");
            break;
        }
    }

    MatchReport r;
    r.mode = options.mode;
    r.map = map;
    if (solo) {
        r.level = options.level;
    }
    r.seed = options.seed;
    r.finished = paidOut;
    // An undecided match reads as not won here, so this and the winner's name mean something only
    // together with the finished flag.
    r.playerWon = progress.playerWon.value_or(false);
    // A match cut short has no end time and is measured up to the last frame played. One that
    // never started lasts 0 s.
    const double end = progress.endedAt.value_or(engine.time().time);
    r.gameSeconds = progress.startedAt ? end - *progress.startedAt : 0.0;
    r.frames = engine.time().frameCount;
    if (firstKillAt && progress.startedAt) {
        r.firstKillSeconds = *firstKillAt - *progress.startedAt;
    }
    // Null when the run stopped before the match scene had made its manager or its player; the
    // rows are then built with nobody marked as the player.
    const K_PlayerStats* player =
        GameManager::instance() && GameManager::instance()->_fp
            ? GameManager::instance()->_fp->gameObject().GetComponent<K_PlayerStats>()
            : nullptr;
    // Solo matches take their rows from the collector attached before the scene loaded, the lobby
    // modes from the match record.
    r.combatants = solo ? soloRows.Rows(engine, player)
                        : RecordRows(engine.Facility<MatchRecord>(), player, ledger);
    // The scores and the winner are worked out from the rows, the mode and the result, so those
    // fields must be filled first.
    r.team1Score = TeamScore(r.combatants, 1, r.mode);
    r.team2Score = TeamScore(r.combatants, 2, r.mode);
    r.winner = Winner(r);
    // Without a wallet the match is reported as earning 0 coins.
    r.coins = CurrencyManager::instance()
                  ? CurrencyManager::instance()->GetCoins() - coinsBefore.value_or(0)
                  : 0;
    r.levelXp = prefs::playerLevelXp.Get() - levelXpBefore;
    r.rankXp = prefs::playerRankXp.Get() - rankXpBefore;
    r.store = options.store;
    const engine::EventTrace& trace = engine.Facility<engine::EventTrace>();
    if (options.flow) {
        r.flow = flow.report;
        r.flow->idleShare = flow.IdleShare();
        r.flow->stuckShare = flow.StuckShare();
    }
    r.eventHash = trace.HashText();
    r.eventCount = trace.size();
    for (const auto& [kind, count] : trace.counts()) {
        r.eventCounts[kind] = count;
    }
    // Detached before the file is closed, so that no later event is written to a closed file.
    engine.Facility<engine::EventTrace>().SetListener(nullptr);
    // A trace that fails on closing costs the run its report: the caller gets the file's error
    // instead, even though the match was played.
    if (traceFile && !traceFile->Close()) {
        return {std::nullopt, traceFile->error()};
    }
    return {r, "", stoppedAtFrameLimit};
}

}  // namespace skirmish
