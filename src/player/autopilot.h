#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/input/input_source.h"
#include "player/autopilot_streaks.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class KitMouseLook;
class PlayerWeaponSet;
class Transform;
}  // namespace engine

class K_Health;

// Plays the player as a reasonable human would, through the same controls a human uses (an
// input source for TouchInput): it walks the navigation mesh towards the nearest enemy (or the
// objective, when it sees none), turns the view at a human rate with a moment's reaction,
// fires while the crosshair is on an enemy, reloads, throws a grenade now and then, uses a
// medikit when low and calls its score streaks when their bars are full.
//
// It knows what the screen shows: where combatants stand (the mini-map), which side they are on
// (their name labels), whether they are down, and the player's own health, ammunition and
// grenades. It notices an enemy only as a person would: one in line of sight inside the view,
// or one who has just hit it (the hurt marker points the way); an enemy behind its back goes
// unnoticed until then. Every random choice comes from the run's Random, so a seed replays it
// exactly.
class Autopilot : public engine::InputSource {
public:
    explicit Autopilot(engine::FirstPersonPlayer& player);

    float maxTurnRate = 160.0f;  // degrees per second, a quick thumb swipe
    // How quickly the view closes in on where it wants to look: the share of the remaining
    // error taken per second is 1 - e^-aimSettle. A thumb overshoots and settles over a few
    // tenths of a second, so a moving enemy is always trailed a little.
    float aimSettle = 6.0f;
    // Seconds from first noticing an enemy to starting to aim at it, drawn between the two for
    // every new sighting: a person's eye and thumb take that long.
    float reactionMin = 0.35f;
    float reactionMax = 0.65f;
    // Full width, in degrees, of what it notices without turning: about the screen's view.
    float noticeCone = 100.0f;
    // For this long after a hit the attacker is noticed wherever it stands (seconds).
    float hurtMemory = 2.0f;
    // How far from the enemy's chest its aim wanders (metres, each way), drawn afresh every
    // `aimWanderInterval` seconds: a thumb on a screen never holds the crosshair dead still,
    // so a fair share of its shots go wide, as a person's do.
    float aimWander = 0.8f;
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
    // In line of sight and either inside the view or the one who just hit it.
    bool Notices(const engine::GameObject& body, const glm::vec3& eye, double now) const;
    bool RecentlyHurtBy(const engine::GameObject& body, double now) const;
    bool InNoticeCone(const engine::GameObject& body) const;
    void OnHurt(engine::Transform* attacker);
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
    float reaction_ = 0.0f;  // the reaction time drawn for the current sighting
    engine::Ref<engine::GameObject> hurtBy_;
    double hurtAt_ = -1e9;
    engine::Subscription hurtSub_;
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
