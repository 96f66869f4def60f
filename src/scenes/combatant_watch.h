#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace skirmish {

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class CombatLedger;

// Watches every combatant of a headless match, frame by frame, for the balance figures a match
// report gives: seconds alive, idle (a bot standing in its idle state) and stuck (10 s or more
// within a metre of one place, in one state, not firing) and long idle (a spell of 10 s or more
// in the idle state while an enemy is alive), kept in the match's CombatLedger. It only reads
// the match: watching never changes what happens.
class CombatantWatch {
public:
    static constexpr double kStuckSeconds = 10.0;
    static constexpr float kStuckMetres = 1.0f;
    static constexpr double kLongIdleSeconds = 10.0;

    // One combatant as seen this frame.
    struct Seen {
        std::string name;
        glm::vec3 position{0.0f};
        std::string state;  // the bot's state, or "player"
        bool alive = false;
    };

    explicit CombatantWatch(CombatLedger& ledger) : ledger_(ledger) {}

    // After each frame of play (not while the match is held before its start or after its end).
    void Frame(engine::Engine& engine);
    // Every combatant now, in the order they were first seen.
    std::vector<Seen> Sample(engine::Engine& engine) const;

private:
    struct Body {
        const engine::GameObject* object = nullptr;
        glm::vec3 anchor{0.0f};
        std::string anchorState;
        double since = 0.0;    // game time at which the body came to its anchor
        int shots = 0;         // its shots when it did
        bool counted = false;  // the stuck stretch has been counted up to now
        double idleSince = -1.0;   // game time the current idle spell began; < 0 when not idle
        bool idleCounted = false;  // the long idle spell has been counted up to now
    };
    Body& Find(const engine::GameObject& object);

    CombatLedger& ledger_;
    std::vector<Body> bodies_;
};

}  // namespace skirmish
