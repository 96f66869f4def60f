#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace skirmish::engine {

// The weapon effects of the first-person kit: the bullet tracers of every shot fired near the
// player, the player's own and the bots'. It keeps what is to be drawn; the renderer reads
// ActiveTracers each frame.
class KitWeaponEffects : public Component {
public:
    struct Tracer {
        glm::vec3 start{0.0f};      // where the shot left the gun
        glm::vec3 direction{0.0f};  // unit length
        // How far along the direction the streak begins, in air and under water; a negative
        // distance starts it behind the gun, so a shot at close range still shows its tail.
        float tracerDistance = 0.0f;
        float swimDistance = 0.0f;
        bool isPlayer = false;  // the player's own shot (drawn from the view model's muzzle)
        double firedAt = 0.0;   // scaled clock of the shot
    };

    // A flash at a muzzle, or a casing thrown out of a gun.
    struct Burst {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f};  // flash: the way the shot went; shell: its velocity
        double firedAt = 0.0;
    };

    float tracerLifetime = 0.1f;  // scaled seconds a tracer stays on screen
    float flashLifetime = 0.05f;  // scaled seconds a muzzle flash shows
    float shellLifetime = 1.0f;   // scaled seconds a casing stays before it is gone
    // The most tracers kept at once; a longer burst drops its oldest ones first.
    std::size_t maxTracers = 64;

    // Records the tracer of one shot. A direction of zero length (or not a number) cannot be
    // drawn and is skipped.
    void ShowBulletTracer(const glm::vec3& direction, const glm::vec3& start, float tracerDistance,
                          float swimDistance, bool isPlayer);

    void RecordMuzzleFlash(const glm::vec3& position, const glm::vec3& direction);
    void EjectShell(const glm::vec3& position, const glm::vec3& velocity);

    // The flashes and casings still showing, oldest first.
    std::vector<Burst> ActiveMuzzleFlashes() const;
    std::vector<Burst> ActiveShells() const;
    std::size_t shellsEjected() const { return shellsEjected_; }

    // The tracers still on screen now, oldest first.
    std::vector<Tracer> ActiveTracers() const;
    // Every tracer kept, including those whose time is over but not yet pruned.
    const std::deque<Tracer>& recordedTracers() const { return tracers_; }

private:
    void DropExpired(double now);
    static void Keep(std::deque<Burst>& bursts, Burst burst, float lifetime, std::size_t limit);

    std::deque<Tracer> tracers_;
    std::deque<Burst> flashes_;
    std::deque<Burst> shells_;
    std::size_t shellsEjected_ = 0;
};

}  // namespace skirmish::engine
