/*
 * Turns what the player can perceive into button, axis and touch input, one Poll at a time. A poll
 * releases the previous taps, refreshes the target and its visibility, then decides where to walk
 * and look, and last whether to fire, reload, throw, heal or use a streak. Target, sighting and
 * hurt state carry over between polls, while retargeting and route planning run on timers of their
 * own. Damage arrives outside Poll, through a subscription that records who struck and when.
 * AutopilotSwitch registers the pilot with TouchInput on Start and removes it on OnDestroy.
 */
#include "player/autopilot.h"

#include <algorithm>
#include <cmath>

#include "combat/k_health.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_input_names.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace skirmish {

namespace {

namespace in = engine::kit_input;

// Where on a standing combatant the eye goes: the chest.
const glm::vec3 kChest{0.0f, 1.2f, 0.0f};
constexpr float kCornerReached = 0.7f;  // metres
constexpr double kRetargetEvery = 0.5;  // seconds
constexpr double kReplanEvery = 1.0;
constexpr double kStuckCheckEvery = 2.0;
constexpr float kStuckDistance = 0.5f;
constexpr float kCloseEnough = 10.0f;  // when engaging, it stops closing in here
// With a blade it closes in to this far inside the blade's reach, and swings only within it.
constexpr float kInsideReach = 0.6f;

// Brings an angle into -180 up to but not including 180, so that a turn takes the short way round:
// 350 becomes -10. fmod keeps the sign of its dividend, hence the added 360 for negative results:
// -270 shifts to -90, becomes 270, and ends as 90.
float WrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return (a < 0.0f ? a + 360.0f : a) - 180.0f;
}

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

// A ray may strike a child of the combatant, so anything below the body in the hierarchy counts as
// the body itself.
bool Within(const engine::Transform& t, const engine::GameObject& body) {
    return &t.gameObject() == &body || t.IsChildOf(body.transform());
}

}  // namespace

Autopilot::Autopilot(engine::FirstPersonPlayer& player) : player_(&player) {
    look_ = player.look;
    weapons_ = player.weaponSet;
    // The callback captures a raw this, so it must not run once the autopilot is gone; hurtSub_
    // holds the subscription.
    hurtSub_ = player.damaged.Subscribe(
        [this](float, engine::Transform* attacker, bool) { OnHurt(attacker); });
}

void Autopilot::OnHurt(engine::Transform* attacker) {
    if (attacker && player_) {
        hurtBy_ = &attacker->gameObject();
        hurtAt_ = player_->engine().time().time;
    }
}

std::vector<Autopilot::Enemy> Autopilot::VisibleSide() const {
    std::vector<Enemy> enemies;
    const engine::FirstPersonPlayer* p = player_.get();
    const K_PlayerStats* self = p->gameObject().GetComponent<K_PlayerStats>();
    // Without a stats record of its own the player is taken to be on team 1.
    const int team = self ? self->_teamID : 1;
    for (K_PlayerStats* record : p->engine().FindObjectsOfType<K_PlayerStats>()) {
        engine::GameObject& body = record->gameObject();
        if (&body == &p->gameObject() || record->_teamID == team) {
            continue;
        }
        auto* health = body.GetComponent<K_Health>();
        if (health && !health->isdead) {  // one lying on the ground is no threat
            enemies.push_back(Enemy{&body, health});
        }
    }
    return enemies;
}

bool Autopilot::Sees(const engine::GameObject& body, const glm::vec3& eye) const {
    const glm::vec3 to = body.transform().position() + kChest - eye;
    const float distance = glm::length(to);
    // A chest practically at the eye counts as seen, which also keeps the division by distance
    // below away from zero.
    if (distance > sightRange || distance < 1e-3f) {
        return distance < 1e-3f;
    }
    const auto hit = engine::Physics::Raycast(eye, to / distance, distance, player_->aimMask,
                                              engine::QueryTriggerInteraction::Ignore);
    // A ray that hits nothing has reached the chest unobstructed. A hit counts as sight only when
    // it struck the target's own hierarchy.
    return !hit || Within(*hit->transform, body);
}

bool Autopilot::Notices(const engine::GameObject& body, const glm::vec3& eye, double now) const {
    // The sight line is cast last: it costs far more than the looks that may rule it out.
    return (RecentlyHurtBy(body, now) || InNoticeCone(body)) && Sees(body, eye);
}

bool Autopilot::RecentlyHurtBy(const engine::GameObject& body, double now) const {
    return hurtBy_.get() == &body && now - hurtAt_ <= hurtMemory;
}

bool Autopilot::InNoticeCone(const engine::GameObject& body) const {
    const engine::FirstPersonPlayer& p = *player_;
    const glm::vec3 to = Flat(body.transform().position() - p.transform().position());
    const glm::vec3 forward = Flat(p.transform().forward());
    // An enemy directly above or below leaves no horizontal direction to normalise, so it is
    // treated as inside the cone.
    if (glm::length(to) < 1e-3f || glm::length(forward) < 1e-3f) {
        return true;
    }
    const float cosine = glm::dot(glm::normalize(to), glm::normalize(forward));
    // noticeCone is the full width, so half of it is the limit: 100 allows 50 degrees to either
    // side. The cosine grows as the angle shrinks, hence the comparison with >=.
    return cosine >= std::cos(glm::radians(noticeCone * 0.5f));
}

void Autopilot::PickTarget(double now) {
    const engine::FirstPersonPlayer& p = *player_;
    const glm::vec3 feet = p.transform().position();
    const glm::vec3 eye = p.playerCamera ? p.playerCamera->transform().position() : feet + kChest;
    // Someone noticed beats someone nearer out of view; ties go to the nearer, then to the one
    // listed first. The enemy it is already fighting stays noticed while it stays in sight,
    // wherever it moves. Looked at nearest first, the first one noticed is the pick, and the
    // sight lines to those farther need not be cast.
    struct Candidate {
        engine::GameObject* body;
        float distance;
    };
    std::vector<Candidate> candidates;
    for (const Enemy& enemy : VisibleSide()) {
        candidates.push_back({enemy.body, glm::length(enemy.body->transform().position() - feet)});
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    // The nearest enemy is the fallback when nobody is noticed, so the pilot still walks towards
    // it. The target ends up empty only when VisibleSide returns nobody.
    engine::GameObject* best = candidates.empty() ? nullptr : candidates.front().body;
    for (const Candidate& c : candidates) {
        const bool tracked = c.body == target_.get() && targetVisible_;
        if (tracked ? Sees(*c.body, eye) : Notices(*c.body, eye, now)) {
            best = c.body;
            break;
        }
    }
    if (best != target_.get()) {
        target_ = best;
        // Makes the next sight check in Poll count as a new sighting, with a reaction delay of its
        // own.
        targetVisible_ = false;
        nextPath_ = now;  // a new quarry needs a new route
    }
}

void Autopilot::PlanPath(const glm::vec3& goal) {
    path_.clear();
    corner_ = 0;
    const engine::NavMesh* mesh = engine::NavMesh::Current();
    engine::NavMeshPath route;
    if (mesh &&
        mesh->CalculatePath(player_->transform().position(), goal, engine::kAllAreas, route)) {
        // The route is planned from the player's own position, so following starts at the second
        // corner when there is one. A failed plan leaves the path empty, and NextCorner then
        // returns the feet, which means no movement.
        path_ = route.corners;
        corner_ = path_.size() > 1 ? 1 : 0;
    }
}

glm::vec3 Autopilot::NextCorner(const glm::vec3& feet) {
    // Distance is measured on the flat, so a difference in height does not keep a corner from
    // counting as reached. One call may pass several close corners.
    while (corner_ < path_.size() && glm::length(Flat(path_[corner_] - feet)) < kCornerReached) {
        ++corner_;
    }
    return corner_ < path_.size() ? path_[corner_] : feet;
}

glm::vec2 Autopilot::TurnTowards(const glm::vec3& point, float dt) const {
    const engine::FirstPersonPlayer& p = *player_;
    const glm::vec3 eye =
        p.playerCamera ? p.playerCamera->transform().position() : p.transform().position() + kChest;
    const glm::vec3 to = point - eye;
    const float flat = glm::length(Flat(to));
    // Yaw 0 faces +z and grows towards +x, so x goes first into atan2: a point straight along +x
    // gives 90 degrees. Pitch is positive when looking down, hence the minus sign on the next
    // line.
    const float wantYaw = glm::degrees(std::atan2(to.x, to.z));
    const float wantPitch = -glm::degrees(std::atan2(to.y, std::max(flat, 1e-3f)));
    const float yawError = WrapDegrees(wantYaw - p.transform().eulerAngles().y);
    const float pitchError = wantPitch - (look_ ? look_->pitch() : 0.0f);
    const float most = maxTurnRate * dt;
    // The exponential keeps the settling speed independent of the frame rate. With aimSettle 6, a
    // step of 1/60 s closes about 9.5 percent of the error, and a maxTurnRate of 160 caps that
    // step at about 2.7 degrees.
    const float ease = 1.0f - std::exp(-aimSettle * dt);
    return {std::clamp(yawError * ease, -most, most), std::clamp(pitchError * ease, -most, most)};
}

bool Autopilot::OnTarget() const {
    const auto& hit = player_->aimHit();
    const engine::GameObject* body = target_.get();
    return body && hit && hit->transform && Within(*hit->transform, *body);
}

void Autopilot::Hold(engine::InputEvents& events, const char* button, bool down) {
    // A button not seen before is inserted as not held, so its first press goes out. Repeating the
    // current state sends nothing.
    bool& held = held_[button];
    if (held != down) {
        down ? events.ButtonDown(button) : events.ButtonUp(button);
        held = down;
    }
}

void Autopilot::Tap(engine::InputEvents& events, const char* button) {
    events.ButtonDown(button);
    // Taps are not entered in held_, so ReleaseAll does not know of them; the loop at the top of
    // Poll is what lets them go.
    tapped_.emplace_back(button);
}

void Autopilot::ReleaseAll(engine::InputEvents& events) {
    for (auto& [button, held] : held_) {
        if (held) {
            events.ButtonUp(button);
            held = false;
        }
    }
}

void Autopilot::Poll(std::int64_t frame, engine::InputEvents& events) {
    // Must come before the early return below, so that a tap made just before the player went down
    // is still released.
    for (const std::string& button : tapped_) {
        events.ButtonUp(button);
    }
    tapped_.clear();
    engine::FirstPersonPlayer* p = player_.get();
    if (!p || !p->gameObject().activeInHierarchy() || !p->CanAct()) {
        // Fire or a touch must not stay down while the player cannot act. The target and the
        // timers are left as they were.
        ReleaseAll(events);
        streaks_.Release(events);
        return;
    }
    if (!look_) {
        look_ = p->look;
    }
    if (!weapons_) {
        weapons_ = p->weaponSet;
    }
    const engine::TimeState& clock = p->engine().time();
    const double now = clock.time;
    // A zero step would make both the easing and the turn cap zero, so a sixtieth of a second is
    // used instead.
    const float dt = clock.deltaTime > 0.0 ? static_cast<float>(clock.deltaTime) : 1.0f / 60.0f;
    const glm::vec3 feet = p->transform().position();
    const glm::vec3 eye = p->playerCamera ? p->playerCamera->transform().position() : feet + kChest;

    if (now >= nextRetarget_) {
        PickTarget(now);
        nextRetarget_ = now + kRetargetEvery;
    }
    engine::GameObject* body = target_.get();
    // Targets come from VisibleSide, which admits only bodies with a K_Health; the unchecked read
    // of that component relies on this.
    if (body && (!body->activeInHierarchy() || body->GetComponent<K_Health>()->isdead)) {
        target_.Reset();
        body = nullptr;
        // Lets the next poll pick a new target at once instead of waiting out the half second.
        nextRetarget_ = now;
    }
    // Starting to notice an enemy takes the cone or a recent hit, while keeping it takes only a
    // clear sight line. The previous poll's targetVisible_ selects the test, so it must not be
    // updated before this line.
    const bool visible = body && (targetVisible_ ? Sees(*body, eye) : Notices(*body, eye, now));
    // One poll without sight is enough to restart the delay. Seen at 10.0 with a draw of 0.5, an
    // enemy is aimed at from 10.5.
    if (visible && !targetVisible_) {
        seenSince_ = now;
        reaction_ = engine::Random::Range(reactionMin, reactionMax);
    }
    targetVisible_ = visible;
    const bool reacted = visible && now - seenSince_ >= reaction_;
    const float distance = body ? glm::length(body->transform().position() - feet) : 0.0f;

    engine::PlayerWeaponSet* set = weapons_.get();
    const engine::KitWeapon* weapon = set ? set->currentWeapon() : nullptr;
    const bool blade = weapon && weapon->definition.melee;
    // A blade with a range of 2 closes in to 1.4 metres. The floor of 0.5 keeps a very short blade
    // from asking for a zero or negative distance.
    const float closeEnough =
        blade ? std::max(weapon->definition.range - kInsideReach, 0.5f) : kCloseEnough;

    // Where to go: the quarry, else the objective.
    const engine::GameObject* goalObject = body ? body : objective.get();
    glm::vec3 move(0.0f);
    glm::vec3 walkTowards = feet;
    // Both conditions are needed to leave the route: an enemy close by but behind a wall is still
    // approached along the mesh.
    if (goalObject && !(visible && distance < engageRange)) {
        const glm::vec3 goal = goalObject->transform().position();
        if (now >= nextPath_) {
            PlanPath(goal);
            nextPath_ = now + kReplanEvery;
        }
        walkTowards = NextCorner(feet);
        move = Flat(walkTowards - feet);
    } else if (visible) {
        if (now >= nextStrafe_) {
            strafe_ = 0.6f * static_cast<float>(engine::Random::Range(-1, 2));
            nextStrafe_ = now + engine::Random::Range(1.0f, 2.0f);
        }
        const glm::vec3 towards = Flat(body->transform().position() - feet);
        // Within closeEnough the approach stops and only the strafe added further down moves the
        // player.
        move = distance > closeEnough ? towards : glm::vec3(0.0f);
    }

    // Look: at the quarry once it has been noticed, toward whoever just hit it, else along
    // the way.
    glm::vec2 turn(0.0f);
    const engine::GameObject* attacker = hurtBy_.get();
    const bool hurtLately =
        attacker && attacker->activeInHierarchy() && now - hurtAt_ <= hurtMemory;
    // An enemy in sight whose reaction delay is still running fails the first two tests, so the
    // view keeps following the walk, or stays put when there is none.
    if (reacted) {
        if (now >= nextWander_) {
            wander_ = glm::vec3(engine::Random::Range(-aimWander, aimWander),
                                engine::Random::Range(-aimWander, aimWander), 0.0f);
            nextWander_ = now + aimWanderInterval;
        }
        turn = TurnTowards(body->transform().position() + kChest + wander_, dt);
    } else if (!visible && hurtLately) {
        turn = TurnTowards(attacker->transform().position() + kChest, dt);
    } else if (glm::length(move) > 1e-3f) {
        // The point lies at eye height because move is flat, so the pitch levels out while
        // walking.
        turn = TurnTowards(eye + glm::normalize(move), dt);
    }
    const float perUnit = look_ ? look_->degreesPerUnit() : engine::KitMouseLook::kDegreesPerUnit;
    if (perUnit > 0.0f) {
        // The axes take input units, so degrees are divided by the look scale: at 0.1 degrees per
        // unit, a turn of 3 degrees needs 30 units. Y is negated because turn.y grows downwards.
        events.SetAxis(in::kLookX, turn.x / perUnit);
        events.SetAxis(in::kLookY, -turn.y / perUnit);
    }

    // Walk: the stick in the player's own frame, so it can walk one way and look another.
    glm::vec3 forward = Flat(p->transform().forward());
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    // A quarter turn of forward about the vertical: (0, 0, 1) gives (1, 0, 0). Facing +z and
    // walking towards +x thus yields the stick (1, 0), a pure sidestep.
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    glm::vec2 stick(0.0f);
    if (glm::length(move) > 1e-3f) {
        const glm::vec3 d = glm::normalize(move);
        stick = {glm::dot(d, right), glm::dot(d, forward)};
    }
    if (visible && distance < engageRange) {
        stick.x += strafe_;
    }
    // The strafe can push the sum past full deflection: 0.9 plus 0.6 is 1.5 and is cut to 1.
    events.SetAxis(in::kMoveX, std::clamp(stick.x, -1.0f, 1.0f));
    events.SetAxis(in::kMoveY, std::clamp(stick.y, -1.0f, 1.0f));

    // Stuck on something: hop and sidestep.
    if (now >= stuckCheckAt_) {
        // Stuck means the stick is pushed while the feet have moved less than half a metre since
        // the previous check. Standing still on purpose leaves the stick near zero and does not
        // count.
        if (glm::length(stick) > 0.3f && glm::length(Flat(feet - stuckFrom_)) < kStuckDistance) {
            Tap(events, in::kJump);
            strafe_ = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
            nextStrafe_ = now + 1.0;
            nextPath_ = now;
        }
        stuckFrom_ = feet;
        stuckCheckAt_ = now + kStuckCheckEvery;
    }

    // Fire while the crosshair is on the quarry; a semi-automatic needs a pull per shot.
    // A blade is swung only at an enemy within its reach, not at one across the yard.
    const bool inReach = !blade || distance < weapon->definition.range;
    const bool shoot = reacted && inReach && OnTarget();
    const bool automatic = weapon && weapon->definition.automatic;
    // For a semi-automatic the held state flips on each poll while shoot stays true: down, up,
    // down. An automatic simply stays down.
    Hold(events, in::kFire, shoot && (automatic || !held_[in::kFire]));

    if (weapon && weapon->usesMagazine()) {
        const bool empty = weapon->bulletsLeft == 0;
        const bool low = weapon->bulletsLeft < weapon->definition.magazine / 3;
        // An empty gun reloads at once, a low one only while the enemy is out of sight. With a
        // magazine of 30, low means fewer than 10 rounds. A weapon exists only when set does, so
        // set needs no check here.
        if (weapon->ammo > 0 && !set->reloading() && (empty || (low && !visible))) {
            Tap(events, in::kReload);
        } else if (empty && weapon->ammo == 0) {
            Tap(events, in::kNextWeapon);
        }
    }

    // Now and then a grenade at a group in the open.
    if (set && visible && distance > 8.0f && distance < 30.0f && now >= nextGrenade_) {
        bool haveGrenade = false;
        for (const auto& w : set->weapons) {
            haveGrenade = haveGrenade || (w && w->definition.isGrenade && w->bulletsLeft > 0);
        }
        // Scaling by dt turns the chance per second into one per poll, so the rate hardly depends
        // on the frame rate: 0.15 at 1/60 s is 0.0025.
        if (haveGrenade && engine::Random::value() < grenadeChancePerSecond * dt) {
            Tap(events, in::kGrenade);
            nextGrenade_ = now + grenadeCooldown;
        }
    }

    // With a maximum of 100 and the default share of 0.35, it taps below 35. The five seconds stop
    // it tapping on each poll while the health stays low.
    if (p->hitPoints() < medikitBelow * p->maximumHitPoints() && now >= nextMedikit_) {
        Tap(events, in::kMedikit);
        nextMedikit_ = now + 5.0;
    }

    // Full streak bars are pressed, and a strike's target is touched on the overhead view.
    const glm::vec3 seen = visible ? body->transform().position() : feet;
    // The pointer refers to a local and is lent for this call only; null says that no enemy is in
    // sight.
    streaks_.Poll(p->engine(), now, visible ? &seen : nullptr, events);
}

void AutopilotSwitch::Start() {
    auto* player = gameObject().GetComponent<engine::FirstPersonPlayer>();
    if (!player) {
        engine::Log::Warning("AutopilotSwitch on '" + gameObject().name() +
                             "' has no FirstPersonPlayer to play");
        return;
    }
    pilot_ = std::make_shared<Autopilot>(*player);
    engine::TouchInput::AddSource(pilot_);
}

void AutopilotSwitch::OnDestroy() {
    // Empty when Start found no player, in which case nothing was registered.
    if (pilot_) {
        engine::TouchInput::RemoveSource(pilot_);
    }
}

}  // namespace skirmish
