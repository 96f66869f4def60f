#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace skirmish {

// The proportions of a bot's body, in metres, shared by the parts that draw it and the pose that
// moves them. The rig's origin is between the feet; +Z is where the bot faces.
struct SoldierBody {
    static constexpr float kHipHeight = 0.96f;
    static constexpr float kThigh = 0.46f;  // hip joint to knee
    static constexpr float kShin = 0.45f;   // knee to ankle
    static constexpr float kFoot = 0.05f;   // ankle to sole
    static constexpr float kHipWidth = 0.11f;
    static constexpr float kUpperArm = 0.31f;                  // shoulder to elbow
    static constexpr float kForearm = 0.31f;                   // elbow to the middle of the hand
    static constexpr glm::vec3 kShoulder{0.25f, 0.47f, 0.0f};  // from the hips, right side
    static constexpr float kNeck = 0.56f;                      // from the hips
    static constexpr float kChestDepth = 0.12f;  // half the torso's thickness (lying on it)
    static constexpr float kChestWidth = 0.22f;  // half its width (lying on a side)
};

// How a bot holds what it carries.
enum class SoldierGrip {
    None,    // empty hands
    Rifle,   // a long gun: at the shoulder when aiming, across the body otherwise
    Pistol,  // both arms out when aiming, pointed at the ground otherwise
    Blade,   // one hand, stabbing on each attack
};

// A position and rotation in the rig's space.
struct SoldierFrame {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Everything a pose is worked out from: the animator's parameters, already smoothed where a
// motion must not jump (aim, run, fall), and the clocks of the last triggers.
struct SoldierPoseInput {
    SoldierGrip grip = SoldierGrip::Rifle;
    bool zombie = false;                   // shambles with both arms reaching forward
    glm::vec2 motion{0.0f};                // "X" and "Z": the direction of the steps
    float speed = 0.0f;                    // metres per second over the ground
    float phase = 0.0f;                    // of the gait cycle, radians
    float breath = 0.0f;                   // of the idle sway, radians
    float aim = 0.0f;                      // 0 weapon lowered .. 1 raised ("aim")
    float run = 0.0f;                      // 0 walking .. 1 running
    float sinceFire = 1e3f;                // seconds since "fire"
    float sinceReload = 1e3f;              // seconds since "reload"
    float reloadLength = 1.5f;             // seconds the reload takes
    float sinceThrow = 1e3f;               // seconds since "throw"
    float releaseAt = 0.6f;                // seconds from "throw" to the grenade leaving the hand
    bool leftHandOnGun = true;             // the grip's left-hand goal is on
    float fall = 0.0f;                     // 0 standing .. 1 lying dead
    glm::vec2 fallDirection{0.0f, -1.0f};  // horizontal (x, z) the body falls towards
    bool thrown = false;                   // a ragdoll: limp, knees folding less, flung arms
    // Where the weapon sits when raised (its grip, in the rig's space; the game's muzzle is
    // fixed to it) and where the left hand holds it (in the weapon's own space).
    SoldierFrame raised{{0.2f, 1.35f, 0.25f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    glm::vec3 foreGrip{0.0f, -0.03f, 0.22f};
};

// The joints of one frame. Limb rotations are local to their parent joint (upper arms and the
// head to the chest, forearms to the upper arms, thighs to the hips, shins to the thighs); the
// rig's own frame carries the fall; the weapon's frame is in the rig's space.
struct SoldierPose {
    SoldierFrame rig;
    float hipHeight = SoldierBody::kHipHeight;
    glm::quat spine{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat head{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat upperArm[2];  // 0 left, 1 right
    glm::quat forearm[2];
    glm::quat thigh[2];
    glm::quat shin[2];
    SoldierFrame weapon;
    glm::vec3 hand[2]{};  // where the hands ended up, rig space (after reach limits)
    bool grenadeInHand = false;
};

SoldierPose PoseSoldier(const SoldierPoseInput& in);

// Gait cycles per second at a ground speed: longer strides as the pace rises.
float GaitCyclesPerSecond(float speed);

}  // namespace skirmish
