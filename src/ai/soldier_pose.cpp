#include "ai/soldier_pose.h"

#include <algorithm>
#include <cmath>

namespace skirmish {

namespace {

using B = SoldierBody;
constexpr float kPi = 3.14159265f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr float kKick = 0.12f;  // seconds a shot's recoil takes to settle
constexpr float kStab = 0.3f;   // seconds of a blade's thrust

glm::quat Axis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}
// Pitch down (a muzzle dipping, a limb swinging back) is positive, as everywhere in the engine.
glm::quat Pitch(float degrees) {
    return Axis(degrees, {1.0f, 0.0f, 0.0f});
}
glm::quat Yaw(float degrees) {
    return Axis(degrees, {0.0f, 1.0f, 0.0f});
}
glm::quat Roll(float degrees) {
    return Axis(degrees, {0.0f, 0.0f, 1.0f});
}

// The shortest turn taking direction `from` onto `to` (both unit length).
glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
    const float d = glm::dot(from, to);
    if (d < -0.9999f) {
        const glm::vec3 side = std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        return glm::angleAxis(kPi, glm::normalize(glm::cross(from, side)));
    }
    const glm::vec3 axis = glm::cross(from, to);
    return glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 0 -> 1 -> 0 over `length` seconds: a motion that returns to rest.
float Bump(float t, float length) {
    return t < 0.0f || t >= length ? 0.0f : std::sin(kPi * t / length);
}

// A sharp push that settles: 1 at the trigger, 0 after `length`.
float Decay(float t, float length) {
    return t < 0.0f || t >= length ? 0.0f : 1.0f - t / length;
}

SoldierFrame Mix(const SoldierFrame& a, const SoldierFrame& b, float t) {
    return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t)};
}

// Follows a path of (time, point) keys, easing between them; before the first key `from`.
struct Key {
    float t;
    glm::vec3 p;
};
template <std::size_t N>
glm::vec3 Along(const Key (&keys)[N], float t, const glm::vec3& from) {
    glm::vec3 last = from;
    float lastT = 0.0f;
    for (const Key& k : keys) {
        if (t < k.t) {
            return last + (k.p - last) * Smooth(lastT, k.t, t);
        }
        last = k.p;
        lastT = k.t;
    }
    return last;
}

// Two-bone reach from `shoulder` towards `target` (rig space), the elbow bending towards
// `pole`. Gives the rotations in the rig's space and the hand's reached position.
struct Reach {
    glm::quat upper, lower;
    glm::vec3 hand;
};
Reach SolveArm(const glm::vec3& shoulder, const glm::vec3& target, const glm::vec3& pole) {
    const float a = B::kUpperArm, b = B::kForearm;
    glm::vec3 d = target - shoulder;
    float dist = glm::length(d);
    const glm::vec3 u = dist > 1e-4f ? d / dist : kDown;
    dist = std::clamp(dist, 0.08f, a + b - 1e-3f);
    const float cosA = std::clamp((a * a + dist * dist - b * b) / (2.0f * a * dist), -1.0f, 1.0f);
    const float sinA = std::sqrt(1.0f - cosA * cosA);
    glm::vec3 v = pole - u * glm::dot(pole, u);
    if (glm::length(v) < 1e-4f) {
        v = glm::cross(u, glm::vec3(1.0f, 0.0f, 0.0f));
    }
    v = glm::normalize(v);
    const glm::vec3 elbow = shoulder + a * (cosA * u + sinA * v);
    const glm::vec3 hand = shoulder + u * dist;
    return {FromTo(kDown, glm::normalize(elbow - shoulder)),
            FromTo(kDown, glm::normalize(hand - elbow)), hand};
}

// How far below the hip joint the sole of a leg reaches, the thigh swung `swing` degrees along
// `heading` (horizontal, unit) and the knee bent `knee` degrees (the shin folding backwards).
float LegDepth(float swing, const glm::vec3& heading, float knee) {
    const float forward = swing * heading.z, side = swing * heading.x;
    return B::kThigh * std::cos(glm::radians(swing)) +
           B::kShin * std::cos(glm::radians(forward - knee)) * std::cos(glm::radians(side)) +
           B::kFoot;
}

// Where the weapon rests when it is not raised: walking and standing, and running.
void RestFrames(const SoldierPoseInput& in, SoldierFrame& low, SoldierFrame& carry) {
    const glm::vec3 at = in.raised.position;
    const glm::quat r = in.raised.rotation;
    switch (in.grip) {
        case SoldierGrip::Pistol:
            low = {at + glm::vec3(-0.1f, -0.28f, -0.28f), r * Pitch(50.0f)};
            carry = {at + glm::vec3(-0.08f, -0.3f, -0.3f), r * Pitch(65.0f)};
            break;
        case SoldierGrip::Blade:
            low = {at + glm::vec3(0.04f, -0.3f, -0.12f), r * Pitch(45.0f)};
            carry = {at + glm::vec3(0.04f, -0.26f, -0.12f), r * Pitch(60.0f)};
            break;
        default:  // a long gun, and empty hands
            low = {at + glm::vec3(-0.07f, -0.22f, -0.06f), r * Yaw(-25.0f) * Pitch(35.0f)};
            carry = {at + glm::vec3(-0.14f, -0.1f, -0.1f), r * Yaw(-60.0f) * Pitch(-30.0f)};
            break;
    }
}

}  // namespace

float GaitCyclesPerSecond(float speed) {
    return speed <= 0.0f ? 0.0f : speed / (1.2f + 0.28f * speed);
}

SoldierPose PoseSoldier(const SoldierPoseInput& in) {
    SoldierPose out;
    const float fall = std::clamp(in.fall, 0.0f, 1.0f);
    const float alive = 1.0f - fall;
    const float pace = std::min(1.0f, in.speed);  // fades the gait in from a standstill
    const float kick = Decay(in.sinceFire, kKick);

    // Legs: the thighs swing along the direction of the steps, the knee folds as a leg comes
    // forward, and the hips sink so that the lower foot stays on the ground.
    glm::vec3 heading(in.motion.x, 0.0f, in.motion.y);
    heading = glm::length(heading) > 1e-3f ? glm::normalize(heading) : glm::vec3(0, 0, 1);
    const glm::vec3 swingAxis = glm::normalize(glm::cross(heading, kUp));
    const float stride = std::min(40.0f, in.speed * 14.0f) * alive * (in.zombie ? 0.7f : 1.0f);
    const float lift = std::min(75.0f, 25.0f + 12.0f * in.speed) * pace * alive;
    const float stance = (4.0f + 3.0f * in.speed) * pace * alive;
    // Dying, the knees give way before the body tips over; a thrown body folds less.
    const float buckle = (in.thrown ? 25.0f : 65.0f) * std::sin(kPi * fall);
    float depth = 0.0f;
    for (int side = 0; side < 2; ++side) {
        const float phase = in.phase + (side == 0 ? 0.0f : kPi);
        const float swing = stride * std::sin(phase);
        const float knee = stance + lift * std::max(0.0f, std::cos(phase)) + buckle;
        out.thigh[side] = Axis(swing, swingAxis);
        out.shin[side] = Pitch(knee);
        depth = std::max(depth, LegDepth(swing, heading, knee));
    }
    out.hipHeight = std::min(B::kHipHeight, depth);

    // The weapon: raised to the eye when aiming, low or across the chest otherwise, kicked back by
    // each shot, rolled over for the reload, held in one hand for a throw.
    SoldierFrame low, carry;
    RestFrames(in, low, carry);
    SoldierFrame gun = Mix(Mix(low, carry, in.run), in.raised, in.aim);
    const float throwing =
        Smooth(0.0f, 0.15f, in.sinceThrow) * (1.0f - Smooth(1.1f, 1.4f, in.sinceThrow));
    if (in.grip == SoldierGrip::Blade) {
        gun.position += gun.rotation * glm::vec3(0.0f, 0.05f, 0.35f) * Bump(in.sinceFire, kStab);
    } else if (in.grip != SoldierGrip::None) {
        gun.position += gun.rotation * glm::vec3(0.0f, 0.01f, -0.05f) * kick;
        gun.rotation = gun.rotation * Pitch(-8.0f * kick);
    }
    const float reloadT = in.reloadLength > 0.0f ? in.sinceReload / in.reloadLength : 1.0f;
    const float reloading =
        reloadT < 1.0f ? Smooth(0.0f, 0.15f, reloadT) * (1.0f - Smooth(0.85f, 1.0f, reloadT))
                       : 0.0f;
    if (in.grip == SoldierGrip::Rifle || in.grip == SoldierGrip::Pistol) {
        gun.position += glm::vec3(-0.05f, 0.05f, -0.08f) * reloading;
        gun.rotation = gun.rotation * Roll(35.0f * reloading) * Pitch(-12.0f * reloading);
    }
    gun = Mix(gun, low, throwing);

    // The upper body: leaning into a run, twisted so both hands reach a long gun, swaying with
    // the breath when still, turning the left shoulder back to wind up a throw.
    const float windUp = Smooth(0.1f, 0.5f, in.sinceThrow) -
                         Smooth(in.releaseAt, in.releaseAt + 0.15f, in.sinceThrow) * 1.6f;
    const float twist = ((in.grip == SoldierGrip::Rifle    ? 22.0f
                          : in.grip == SoldierGrip::Pistol ? 15.0f
                                                           : 6.0f) *
                             in.aim -
                         30.0f * windUp * throwing) *
                        alive;
    const float lean =
        (3.0f + 10.0f * in.run + (in.zombie ? 16.0f : 0.0f) + (in.motion.y < 0.0f ? -6.0f : 0.0f) -
         5.0f * kick + 1.2f * std::sin(in.breath) * (1.0f - pace)) *
        alive;
    const float tilt = -6.0f * in.motion.x * alive;
    out.spine = Yaw(twist) * Pitch(lean) * Roll(tilt);
    out.head = Pitch(-0.7f * lean) * Yaw(-twist);

    // The fall: the whole rig tips about the feet towards the fall direction and comes to rest on
    // the ground on the chest, the back or a side.
    if (fall > 0.0f) {
        glm::vec3 toward(in.fallDirection.x, 0.0f, in.fallDirection.y);
        toward = glm::length(toward) > 1e-3f ? glm::normalize(toward) : glm::vec3(0, 0, -1);
        const float tip = fall * fall;
        out.rig.rotation = Axis(90.0f * tip, glm::normalize(glm::cross(kUp, toward)));
        const float rest = B::kChestDepth + (B::kChestWidth - B::kChestDepth) * std::abs(toward.x);
        out.rig.position = glm::vec3(0.0f, rest * tip, 0.0f);
        // The weapon slips to the side of the right hand, the arms fly out.
        const SoldierFrame dropped{{0.45f, 1.45f, 0.15f}, Yaw(70.0f) * Pitch(10.0f)};
        gun = Mix(gun, dropped, fall);
    }
    out.weapon = gun;

    // Arms reach for the weapon (or where they swing, throw or flop).
    const glm::vec3 hips(0.0f, out.hipHeight, 0.0f);
    const glm::quat chest = out.spine;
    const glm::vec3 shoulder[2] = {hips + chest * glm::vec3(-B::kShoulder.x, B::kShoulder.y, 0.0f),
                                   hips + chest * B::kShoulder};
    const float swing = std::sin(in.phase) * std::min(1.0f, in.speed * 0.5f) * alive;
    glm::vec3 target[2];
    target[1] = gun.position;
    const glm::vec3 onGun = gun.position + gun.rotation * in.foreGrip;
    const glm::vec3 hanging = hips + glm::vec3(-0.3f, 0.05f, 0.05f + 0.14f * swing);
    if (in.zombie) {
        const float reachSway = 0.04f * std::sin(in.breath * 2.0f);
        target[0] = hips + glm::vec3(-0.2f, 0.45f + reachSway, 0.55f);
        target[1] = hips + glm::vec3(0.2f, 0.42f - reachSway, 0.55f);
        // A swipe: the right arm rises and cuts down across.
        const float swipe = Bump(in.sinceFire, 0.4f);
        target[1] +=
            glm::vec3(-0.2f * swipe,
                      0.25f * std::sin(2.0f * kPi * std::min(1.0f, in.sinceFire / 0.4f)), 0.0f);
        gun = {target[1], Pitch(20.0f)};
        out.weapon = Mix(gun, out.weapon, fall);
    } else if (in.grip == SoldierGrip::Rifle || in.grip == SoldierGrip::Pistol) {
        target[0] = in.leftHandOnGun ? onGun : hanging;
        if (reloading > 0.0f && in.leftHandOnGun) {
            // Down to the pouch for a fresh magazine, up into the magazine well, back on the gun.
            const glm::vec3 pouch = hips + glm::vec3(-0.12f, 0.05f, 0.16f);
            const glm::vec3 well = gun.position + gun.rotation * glm::vec3(0.0f, -0.13f, 0.07f);
            const Key keys[] = {{0.12f, onGun}, {0.35f, pouch}, {0.5f, pouch},
                                {0.7f, well},   {0.85f, well},  {1.0f, onGun}};
            target[0] = Along(keys, reloadT, onGun);
        }
    } else {
        target[0] = hanging;
    }
    if (in.sinceThrow < 1.4f && !in.zombie) {
        // The grenade comes off the belt, goes back over the shoulder and is thrown overarm.
        const glm::vec3 rest = in.leftHandOnGun ? onGun : hanging;
        const Key keys[] = {{0.25f, hips + glm::vec3(-0.3f, 0.5f, 0.05f)},
                            {0.5f, hips + glm::vec3(-0.3f, 0.85f, -0.3f)},
                            {in.releaseAt, hips + glm::vec3(-0.25f, 0.8f, 0.1f)},
                            {in.releaseAt + 0.15f, hips + glm::vec3(-0.1f, 0.5f, 0.55f)},
                            {1.4f, rest}};
        target[0] = Along(keys, in.sinceThrow, rest);
        out.grenadeInHand = in.sinceThrow < in.releaseAt && fall == 0.0f;
    }
    if (fall > 0.0f) {
        target[0] = target[0] + (hips + glm::vec3(-0.55f, 0.55f, 0.1f) - target[0]) * fall;
        if (in.zombie) {
            target[1] = target[1] + (hips + glm::vec3(0.5f, 0.5f, 0.15f) - target[1]) * fall;
        } else {
            target[1] = out.weapon.position;
        }
    }
    const glm::vec3 poles[2] = {chest * glm::vec3(-0.4f, -1.0f, 0.0f),
                                chest * glm::vec3(0.7f, -1.0f, -0.3f)};
    for (int side = 0; side < 2; ++side) {
        const Reach r = SolveArm(shoulder[side], target[side], poles[side]);
        out.upperArm[side] = glm::inverse(chest) * r.upper;
        out.forearm[side] = glm::inverse(r.upper) * r.lower;
        out.hand[side] = r.hand;
    }
    return out;
}

}  // namespace skirmish
