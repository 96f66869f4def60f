#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/match_report.h"
#include "match/game_mode_type.h"
#include "scenes/match_scene.h"

namespace skirmish {

struct HeadlessMatchOptions {
    GameModeType mode = GameModeType::TDM;
    std::optional<int> map;  // drawn from the seed when empty, as the loading screen does
    int level = 0;           // the campaign or zombie level (the other modes have none)
    std::uint32_t seed = 0;
    std::string store = "a fresh temporary store";  // how the report names the store
    // A match that has not ended after this much game time is stopped and reported unfinished.
    double gameSecondsLimit = 3600.0;
    // Stops the match after this many frames, reported unfinished: the first frames of a match,
    // to set beside a screenshot run of the same seed (which draws and plays sound as well).
    std::optional<long long> frameLimit;
    // Where to write the match's event trace as JSON lines, with every combatant's place and
    // state sampled every half second (nothing is written when empty).
    std::optional<std::string> traceFile;
    // Stops after the match scene's first frame, reported unfinished: what a start-up costs.
    bool stopAtMatchStart = false;
    // Watches how the fighting flows (where kills happen, idle and stuck bots) for the report's
    // FlowReport. Only watches: the match plays the same with it or without.
    bool flow = false;
};

struct HeadlessMatchResult {
    std::optional<MatchReport> report;  // empty when the match could not be played
    std::string error;                  // why, naming the option or file at fault
    bool stoppedAtFrameLimit = false;   // the asked-for frameLimit (or stopAtMatchStart) ended it
    // The signal (SIGINT, SIGTERM) that ended the run before its end. With no report and no
    // signal, `error` is a refused option or the message of the asset that failed to load.
    int stopSignal = 0;
};

// Plays one whole match with no window, at the engine's fixed frame time and as fast as the
// CPU allows: the roster screen's draw, the match scene, the start sequence, play until the
// game is over, the payout as soon as it is (by the same rule the match screen pays by), and the
// end sequence up to its dialog, closing the scorecard as a player would.
// The player is whoever `assets.player` makes (the autopilot in a real run). Reads and writes
// the installed preference store exactly as a played match does; flushing it is the caller's.
// A campaign or zombie match goes straight to the match scene, as the loading screen sends it;
// a level the campaign of the map (or the zombie levels) lacks is refused, naming --level.
// It ends at once, with no report, on the first frame after a data asset failed to load (a match
// without it would be a fake one) or after a stop signal (engine::StopSignals).
HeadlessMatchResult RunHeadlessMatch(const HeadlessMatchOptions& options,
                                     const MatchSceneAssets& assets);

}  // namespace skirmish
