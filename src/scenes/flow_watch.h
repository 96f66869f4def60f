#pragma once

#include "app/match_report.h"

namespace skirmish {

namespace engine {
class Engine;
}
class K_PlayerStats;

// Watches a headless match for its flow report: where each kill happened, when the first came,
// and how the bots spent their time alive. It reads the scene and never changes it, so a match
// watched plays exactly as one not watched.
class FlowWatch {
public:
    // A kill `seconds` into play.
    void Kill(double seconds, const K_PlayerStats* killer, const K_PlayerStats* victim);
    // One frame of play: every live bot's state and movement.
    void Frame(engine::Engine& engine);

    double IdleShare() const;
    double StuckShare() const;

    FlowReport report;

private:
    long long aliveFrames_ = 0, idleFrames_ = 0, stuckFrames_ = 0;
};

}  // namespace skirmish
