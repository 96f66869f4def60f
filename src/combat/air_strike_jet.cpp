/*
 * Flies the jet through one bombing run and then switches its object off. Attack starts Run, which
 * moves the jet frame by frame and launches Drop as a second routine near the target, so the jet
 * keeps flying while bombs are released. isAttacking bars a second run during the first, and
 * dropped_ limits a run to one drop.
 */
#include "combat/air_strike_jet.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/log.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace {

// Returning the goal itself when it is within one step prevents overshoot, and the tiny-length
// test avoids dividing by zero.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    if (length <= maxStep || length < 1e-6f) {
        return to;
    }
    return from + way / length * maxStep;
}

}  // namespace

void AirStrikeJet::OnEnable() {
    // Switching the jet off ends its run routine; it must not stay marked attacking, or every
    // later strike would be refused.
    isAttacking = false;
}

void AirStrikeJet::Start() {
    initialPos = transform().position();
}

void AirStrikeJet::Attack(glm::vec3 targetPos) {
    if (isAttacking) {
        return;
    }
    StartRoutine(Run(targetPos));
}

engine::Routine AirStrikeJet::Run(glm::vec3 targetPos) {
    isAttacking = true;
    dropped_ = false;
    engine::Transform& body = transform();
    // All zeros means no parking position has been recorded; the run then begins where the jet
    // stands.
    if (initialPos != glm::vec3(0.0f)) {
        body.SetPosition(initialPos);
    }
    body.LookAt(targetPos);
    co_await engine::WaitForSeconds(0.1f);
    // Taken after the turn and measured from the start, not from the target. With a target 100 m
    // ahead, the drop begins about 85 m along and the jet flies on to 200 m.
    const glm::vec3 endPoint = body.position() + body.forward() * kRunLength;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        const glm::vec3 at = body.position();
        if (!dropped_ && glm::distance(at, targetPos) <= kDropDistance) {
            dropped_ = true;
            StartRoutine(Drop());
        }
        if (glm::distance(at, endPoint) <= kArrivalDistance) {
            isAttacking = false;
            StopTHis();
            co_return;
        }
        body.SetPosition(MoveTowards(at, endPoint, Speed * engine::Time::deltaTime()));
    }
}

engine::Routine AirStrikeJet::Drop() {
    co_await engine::WaitForSeconds(kDelayBeforeDrop);
    if (!_bombPrefab) {
        engine::Log::Warning("AirStrikeJet on '" + gameObject().name() +
                             "': _bombPrefab is not set; the strike drops nothing");
        co_return;
    }
    engine().Facility<engine::EventTrace>().Record("airstrike", "drop");
    for (int pass = 0; pass < kBombsPerBay; ++pass) {
        for (const engine::Ref<engine::GameObject>& bay : weaponHolder) {
            if (bay) {
                // The bay's position is read at each release, so the bombs fall spread along the
                // path; the quaternion is the identity, leaving them unrotated.
                engine::Instantiate(_bombPrefab, bay->transform().position(),
                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
            // The pause also follows an unset bay, which keeps the rhythm even: four bays and two
            // passes take 8 × 0.05 = 0.4 s.
            co_await engine::WaitForSeconds(kBombInterval);
        }
    }
}

void AirStrikeJet::StopTHis() {
    StopAllRoutines();
    gameObject().SetActive(false);
}

}  // namespace skirmish
