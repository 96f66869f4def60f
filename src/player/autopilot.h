#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/input/input_source.h"
#include "player/autopilot_streaks.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class KitMouseLook;
class PlayerWeaponSet;
}  // namespace engine

class K_Health;

// Plays the player as a reasonable human would, through the same controls a human uses (an
// input source for TouchInput): it walks the navigation mesh towards the nearest enemy (or the
// objective, when it sees none), turns the view at a human rate with a moment's reaction,
// fires while the crosshair is on an enemy, reloads, throws a grenade now and then, uses a
// medikit when low and calls its score streaks when their bars are full.
//
// It sees what the screen shows: where combatants stand, which side they are on (their name
// labels), whether they are down, what is in its line of sight, and the player's own health,
// ammunition and grenades. Every random choice comes from the run's Random, so a seed replays
// it exactly.
class Autopilot : public engine::InputSource {
public:
    explicit Autopilot(engine::FirstPersonPlayer& player);

    float maxTurnRate = 200.0f;  // degrees per second, a quick human flick
    float reactionTime = 0.25f;  // seconds from first seeing an enemy to aiming at it
    // How far from the enemy's chest its aim wanders (metres, each way), drawn afresh every
    // `aimWanderInterval` seconds: a thumb on a screen never holds the crosshair dead still,
    // so a fair share of its shots go wide, as a person's do.
    float aimWander = 0.45f;
    float aimWanderInterval = 0.35f;
    float engageRange = 35.0f;   // metres: closer than this, it stops to fight
    float sightRange = 80.0f;    // metres: farther than this, nobody is seen
    float medikitBelow = 0.35f;  // share of the maximum hit points
    float grenadeChancePerSecond = 0.15f;
    float grenadeCooldown = 8.0f;
    // Walked to when no enemy is in sight (the capture zone); none: the nearest enemy anyway.
    engine::Ref<engine::GameObject> objective;

    void Poll(std::int64_t frame, engine::InputEvents& events) override;

    // The combatant it is after, or null.
    engine::GameObject* target() const { return target_.get(); }

private:
    struct Enemy {
        engine::GameObject* body = nullptr;
        K_Health* health = nullptr;
    };
    std::vector<Enemy> VisibleSide() const;
    bool Sees(const engine::GameObject& body, const glm::vec3& eye) const;
    void PickTarget(double now);
    void PlanPath(const glm::vec3& goal);
    glm::vec3 NextCorner(const glm::vec3& feet);
    glm::vec2 TurnTowards(const glm::vec3& point, float dt) const;
    bool OnTarget() const;
    void Hold(engine::InputEvents& events, const char* button, bool down);
    void Tap(engine::InputEvents& events, const char* button);
    void ReleaseAll(engine::InputEvents& events);

    engine::Ref<engine::FirstPersonPlayer> player_;
    engine::Ref<engine::KitMouseLook> look_;
    engine::Ref<engine::PlayerWeaponSet> weapons_;
    engine::Ref<engine::GameObject> target_;
    bool targetVisible_ = false;
    double seenSince_ = 0.0;
    double lastPoll_ = -1.0;
    double nextRetarget_ = 0.0;
    double nextPath_ = 0.0;
    double nextStrafe_ = 0.0;
    double nextWander_ = 0.0;
    glm::vec3 wander_{0.0f};
    double nextGrenade_ = 0.0;
    double nextMedikit_ = 0.0;
    double stuckCheckAt_ = 0.0;
    glm::vec3 stuckFrom_{0.0f};
    float strafe_ = 0.0f;
    std::vector<glm::vec3> path_;
    std::size_t corner_ = 0;
    AutopilotStreaks streaks_;
    std::map<std::string, bool> held_;
    std::vector<std::string> tapped_;  // released at the next poll
};

// Puts the player on the object it sits on under the autopilot for as long as the object
// lives (also while it is away for a respawn, when the autopilot simply waits).
class AutopilotSwitch : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    Autopilot* autopilot() const { return pilot_.get(); }

private:
    std::shared_ptr<Autopilot> pilot_;
};

}  // namespace skirmish
