/*
 * Runs a bot's grenade throw as a state that is polled, plus a routine that does the timed work.
 * EnterState halts the bot and clears both flags; the first poll with a valid target starts
 * ThrowAgrenade, which keeps throwingGrenade true until the follow-through is over and then sets
 * done, so the next poll answers idle. ExitState stops the routine and puts the hands back.
 */
#include "ai/throw_grenade_state.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "ai/k_weapon_ik.h"
#include "ai/npc_soldier.h"
#include "combat/grenade.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace skirmish {

bool ThrowGrenadeState::EnterState() {
    StopMove();
    if (_anim) {
        _anim->transform().SetLocalRotation(glm::angleAxis(
            glm::radians(_thisSoldier->shootingOffset), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    done = false;
    throwingGrenade = false;
    ShowFake(false);
    return true;
}

void ThrowGrenadeState::StopMove() {
    HaltAgent();
    throwingGrenade = false;
    SetZ(0.0f);
    SetX(0.0f);
    if (!_thisSoldier->isGeneric && _thisSoldier->iK) {
        _thisSoldier->iK->ChangeLeftHandIk(false);  // the left hand leaves the gun
    }
}

FsmState ThrowGrenadeState::RunCurrentState() {
    // The target is not checked while the routine runs, so a throw once begun is finished even if
    // the target stops being valid.
    if (throwingGrenade) {
        return Answer(FsmState::throwGrenade, "throwing");
    }
    if (!TargetValid()) {
        return Answer(FsmState::idle, "target no longer valid");
    }
    TurnToTarget();
    if (done) {
        return Answer(FsmState::idle, "grenade thrown");
    }
    StartRoutine(ThrowAgrenade());
    return Answer(FsmState::throwGrenade, "starting the throw");
}

engine::Routine ThrowGrenadeState::ThrowAgrenade() {
    throwingGrenade = true;
    if (_anim) {
        _anim->SetTrigger("throw");
    }
    ShowFake(true);
    co_await engine::WaitForSeconds(kWindUp);

    const engine::Transform& body = _thisSoldier->transform();
    // Read after the wind-up, so the grenade starts from where the hand is now; without a
    // handPosition it starts from the body's own position.
    const glm::vec3 hand = handPosition ? handPosition->transform().position() : body.position();
    engine::Ref<engine::GameObject> thrown;
    if (grenadePrefab) {
        thrown = engine().Instantiate(grenadePrefab, hand + body.forward(),
                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        engine::Log::Warning("ThrowGrenadeState on '" + _thisSoldier->botName() +
                             "': no grenade template; the throw is empty");
    }
    engine::Ref<engine::Rigidbody> rb;
    if (thrown) {
        if (auto* g = thrown->GetComponent<grenade>()) {
            g->_rp = _thisSoldier->rp;  // the thrower gets the kill credit
        }
        rb = thrown->GetComponent<engine::Rigidbody>();
        if (rb) {
            rb->SetUseGravity(true);
        }
    }
    ShowFake(false);
    co_await engine::WaitForEndOfFrame();

    if (rb) {
        // With throwforce at 200 this is about 133 forward and 200 up, a push some 56 degrees
        // above the body's forward direction.
        const glm::vec3 push = body.forward() * (throwforce / 1.5f) + body.up() * throwforce;
        rb->AddForce(push, engine::ForceMode::Force);
    }
    co_await engine::WaitForSeconds(kFollowThrough);
    throwingGrenade = false;
    done = true;
}

bool ThrowGrenadeState::ExitState() {
    if (!_thisSoldier->isGeneric && _thisSoldier->iK) {
        _thisSoldier->iK->ChangeLeftHandIk(true);
    }
    // The routine may be cut off during the wind-up, with the fake grenade still showing.
    ShowFake(false);
    StopAllRoutines();
    return true;
}

void ThrowGrenadeState::ShowFake(bool shown) {
    if (_fakeGrenade) {
        _fakeGrenade->SetActive(shown);
    }
}

}  // namespace skirmish
