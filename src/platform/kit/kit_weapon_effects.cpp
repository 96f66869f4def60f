#include "platform/kit/kit_weapon_effects.h"

#include <cmath>

#include "platform/core/time.h"

namespace skirmish::engine {

void KitWeaponEffects::ShowBulletTracer(const glm::vec3& direction, const glm::vec3& start,
                                        float tracerDistance, float swimDistance, bool isPlayer) {
    const float length = glm::length(direction);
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
    const double now = Time::timeAsDouble();
    std::vector<Tracer> active;
    for (const Tracer& tracer : tracers_) {
        if (now - tracer.firedAt < tracerLifetime - kTimeEpsilon) {
            active.push_back(tracer);
        }
    }
    return active;
}

void KitWeaponEffects::DropExpired(double now) {
    while (!tracers_.empty() && now - tracers_.front().firedAt >= tracerLifetime - kTimeEpsilon) {
        tracers_.pop_front();
    }
}

}  // namespace skirmish::engine
