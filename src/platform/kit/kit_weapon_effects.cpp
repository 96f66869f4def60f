/*
 * Keeps short, time-stamped lists of tracers, muzzle flashes and shell casings for drawing. New
 * records go in at the back with the current scaled time, so each list stays oldest first and
 * pruning works from the front. Pruning happens only when something is added; the Active queries
 * filter by age and return copies, leaving the lists untouched.
 */
#include "platform/kit/kit_weapon_effects.h"

#include <cmath>

#include "platform/core/time.h"

namespace skirmish::engine {

namespace {

// What of a record of effects, oldest first, is still showing `lifetime` after it began.
template <typename Effect>
std::vector<Effect> StillShowing(const std::deque<Effect>& effects, float lifetime) {
    const double now = Time::timeAsDouble();
    std::vector<Effect> active;
    for (const Effect& effect : effects) {
        // The age limit matches the one used for pruning: with a lifetime of 0.1, a record 0.1
        // seconds old no longer shows, even if rounding puts it a hair below.
        if (now - effect.firedAt < lifetime - kTimeEpsilon) {
            active.push_back(effect);
        }
    }
    return active;
}

}  // namespace

void KitWeaponEffects::ShowBulletTracer(const glm::vec3& direction, const glm::vec3& start,
                                        float tracerDistance, float swimDistance, bool isPlayer) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length fails it too; dividing by such a length
    // would store an unusable direction.
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        return;
    }
    const double now = Time::timeAsDouble();
    DropExpired(now);
    tracers_.push_back(
        Tracer{start, direction / length, tracerDistance, swimDistance, isPlayer, now});
    while (tracers_.size() > maxTracers) {
        tracers_.pop_front();
    }
}

std::vector<KitWeaponEffects::Tracer> KitWeaponEffects::ActiveTracers() const {
    return StillShowing(tracers_, tracerLifetime);
}

std::vector<KitWeaponEffects::Burst> KitWeaponEffects::ActiveMuzzleFlashes() const {
    return StillShowing(flashes_, flashLifetime);
}

std::vector<KitWeaponEffects::Burst> KitWeaponEffects::ActiveShells() const {
    return StillShowing(shells_, shellLifetime);
}

void KitWeaponEffects::RecordMuzzleFlash(const glm::vec3& position, const glm::vec3& direction) {
    Keep(flashes_, Burst{position, direction, Time::timeAsDouble()}, flashLifetime, maxTracers);
}

void KitWeaponEffects::EjectShell(const glm::vec3& position, const glm::vec3& velocity) {
    ++shellsEjected_;
    Keep(shells_, Burst{position, velocity, Time::timeAsDouble()}, shellLifetime, maxTracers);
}

void KitWeaponEffects::Keep(std::deque<Burst>& bursts, Burst burst, float lifetime,
                            std::size_t limit) {
    // The loop may stop at the first record still alive because those behind it are younger.
    while (!bursts.empty() && burst.firedAt - bursts.front().firedAt >= lifetime - kTimeEpsilon) {
        bursts.pop_front();
    }
    bursts.push_back(burst);
    while (bursts.size() > limit) {
        bursts.pop_front();
    }
}

void KitWeaponEffects::DropExpired(double now) {
    while (!tracers_.empty() && now - tracers_.front().firedAt >= tracerLifetime - kTimeEpsilon) {
        tracers_.pop_front();
    }
}

}  // namespace skirmish::engine
