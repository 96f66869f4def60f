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

    float tracerLifetime = 0.1f;  // scaled seconds a tracer stays on screen
    // The most tracers kept at once; a longer burst drops its oldest ones first.
    std::size_t maxTracers = 64;

    // Records the tracer of one shot. A direction of zero length (or not a number) cannot be
    // drawn and is skipped.
    void ShowBulletTracer(const glm::vec3& direction, const glm::vec3& start, float tracerDistance,
                          float swimDistance, bool isPlayer);

    // The tracers still on screen now, oldest first.
    std::vector<Tracer> ActiveTracers() const;
    // Every tracer kept, including those whose time is over but not yet pruned.
    const std::deque<Tracer>& recordedTracers() const { return tracers_; }

private:
    void DropExpired(double now);

    std::deque<Tracer> tracers_;
};

}  // namespace skirmish::engine
