/*
 * Checks the soldier's body at three levels. PoseSoldier is called directly with hand-made inputs,
 * and the joint angles it returns are turned back into points by SoleHeight and Head.
 * PlayPoseScript then drives a SoldierModel through an animator script twice, watched and
 * unwatched, and compares the joints read at the same frames. The last tests use bots on a
 * battlefield and read the drawn head and weapon look in world space after a number of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/soldier_model.h"
#include "ai/soldier_pose.h"
#include "ai_fixture.h"
#include "match/k_player_stats.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/presentation.h"
#include "platform/core/transform.h"
#include "scenes/soldier_template.h"

namespace skirmish {
namespace {

using B = SoldierBody;

// Points are built in the rig's own frame and turned before they are shifted, so a rig tipped over
// by a fall carries the hips, legs and head with it.
glm::vec3 InRig(const SoldierPose& p, const glm::vec3& local) {
    return p.rig.position + p.rig.rotation * local;
}

// The lowest point of each boot sole, and the head's centre, in the rig's parent space.
float SoleHeight(const SoldierPose& p, int side) {
    // Side 0 sits at negative x, side 1 at positive x. The arrays thigh and shin use the same
    // index.
    const glm::vec3 hip(side == 0 ? -B::kHipWidth : B::kHipWidth, p.hipHeight, 0.0f);
    const glm::vec3 knee = hip + p.thigh[side] * glm::vec3(0.0f, -B::kThigh, 0.0f);
    // The shin's rotation is relative to the thigh, so the two are multiplied in that order. Using
    // the shin's alone would ignore the swing of the hip.
    const glm::vec3 ankle = knee + p.thigh[side] * p.shin[side] * glm::vec3(0.0f, -B::kShin, 0.0f);
    // The foot's thickness is taken off straight down, whatever the tilt of the leg. This is exact
    // for an upright leg and an approximation for a lying one, which is why the fall test allows
    // more slack.
    return InRig(p, ankle).y - B::kFoot;
}
// The spine's rotation acts on the offset above the hips only, so a bend in the back moves the
// head while the hip height stays put.
glm::vec3 Head(const SoldierPose& p) {
    return InRig(
        p, glm::vec3(0.0f, p.hipHeight, 0.0f) + p.spine * glm::vec3(0.0f, B::kNeck + 0.14f, 0.0f));
}

// Both grips go through the same checks, with the pistol held further forward (0.5 against 0.25).
// Frame and fore grip are both inputs, so the pose has to reach them rather than pick its own.
TEST(SoldierPose, ARaisedGunSitsWhereTheGameHoldsItWithBothHandsOnIt) {
    for (const SoldierGrip grip : {SoldierGrip::Rifle, SoldierGrip::Pistol}) {
        SoldierPoseInput in;
        in.grip = grip;
        in.aim = 1.0f;
        in.raised = {{0.2f, 1.35f, grip == SoldierGrip::Pistol ? 0.5f : 0.25f},
                     glm::angleAxis(0.1f, glm::vec3(0, 1, 0))};
        in.foreGrip = grip == SoldierGrip::Pistol ? glm::vec3(-0.05f, -0.04f, 0.0f)
                                                  : glm::vec3(0.0f, -0.02f, 0.22f);
        const SoldierPose p = PoseSoldier(in);
        // The game's muzzle is fixed to the raised frame: the drawn barrel must be there too.
        EXPECT_LT(glm::length(p.weapon.position - in.raised.position), 1e-4f);
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between them, so 0.9999 allows about 1.6
        // degrees.
        EXPECT_GT(std::abs(glm::dot(p.weapon.rotation, in.raised.rotation)), 0.9999f);
        EXPECT_LT(glm::length(p.hand[1] - in.raised.position), 0.01f);
        // The fore grip is given in the gun's frame, so it has to be turned with the gun before it
        // is added to the gun's position.
        const glm::vec3 fore = in.raised.position + in.raised.rotation * in.foreGrip;
        EXPECT_LT(glm::length(p.hand[0] - fore), 0.02f) << static_cast<int>(grip);

        // Lowered, the muzzle points at the ground ahead; the grip hand stays on the gun.
        in.aim = 0.0f;
        const SoldierPose low = PoseSoldier(in);
        // The muzzle looks along the gun's +z. A y below -0.3 on that unit vector means at least
        // 17 degrees under the horizon.
        EXPECT_LT((low.weapon.rotation * glm::vec3(0, 0, 1)).y, -0.3f);
        EXPECT_LT(glm::length(low.hand[1] - low.weapon.position), 0.01f);
    }
}

// Runs one whole stride cycle for a walk at 2, a run at 5 and a slow step backwards. At each step
// the lower sole must be at ground height within 0.01 either way, so the body neither floats nor
// sinks.
TEST(SoldierPose, StridesKeepOneFootOnTheGroundAndLengthenWithSpeed) {
    float reach[2] = {0.0f, 0.0f};
    const float speeds[2] = {2.0f, 5.0f};
    for (int s = 0; s < 2; ++s) {
        SoldierPoseInput in;
        in.motion = {0.0f, 1.0f};
        in.speed = speeds[s];
        in.run = s == 1 ? 1.0f : 0.0f;
        // The copy is taken after run is set, so the second round backs off with the run blend
        // still at 1 although its speed is only 1.
        SoldierPoseInput backing = in;  // backing off while aiming
        backing.motion = {0.0f, -0.5f};
        backing.speed = 1.0f;
        for (int step = 0; step < 32; ++step) {
            // 32 even steps over a full turn. Step 32 would repeat step 0, so the loop stops
            // before it.
            in.phase = 6.2831853f * step / 32.0f;
            const SoldierPose p = PoseSoldier(in);
            const float lower = std::min(SoleHeight(p, 0), SoleHeight(p, 1));
            EXPECT_NEAR(lower, 0.0f, 0.01f) << "speed " << in.speed << " step " << step;
            backing.phase = in.phase;
            const SoldierPose b = PoseSoldier(backing);
            EXPECT_NEAR(std::min(SoleHeight(b, 0), SoleHeight(b, 1)), 0.0f, 0.01f)
                << "backing, step " << step;
            // A unit vector down the thigh: its z is the sine of the forward swing. Since reach
            // starts at 0, backward swings never count. The 0.25 asked of the walk below is about
            // 14 degrees.
            const glm::vec3 shin = p.thigh[0] * glm::vec3(0.0f, -1.0f, 0.0f);
            reach[s] = std::max(reach[s], shin.z);
        }
    }
    EXPECT_GT(reach[0], 0.25f);  // the legs do swing when walking
    EXPECT_GT(reach[1], reach[0] + 0.1f);
}

TEST(SoldierPose, ADeadSoldierLiesFlatTowardsWhereItFell) {
    for (const glm::vec2 toward :
         {glm::vec2(0, -1), glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(-0.6f, 0.8f)}) {
        SoldierPoseInput in;
        in.fall = 1.0f;
        in.fallDirection = toward;
        const SoldierPose p = PoseSoldier(in);
        const glm::vec3 head = Head(p);
        EXPECT_LT(head.y, 0.45f);
        // The head's ground position is measured from the parent's origin. The directions listed
        // are of unit length, so the dot product is a cosine and 0.9 allows about 26 degrees off
        // the line of the fall.
        EXPECT_GT(glm::dot(glm::normalize(glm::vec2(head.x, head.z)), toward), 0.9f);
        // Lying on the ground, not sunk into it.
        EXPECT_GT(std::min(SoleHeight(p, 0), SoleHeight(p, 1)), -0.05f);
    }
}

TEST(SoldierPose, AReloadTakesTheLeftHandToThePouchAndBack) {
    SoldierPoseInput in;
    in.aim = 1.0f;
    in.reloadLength = 2.0f;
    // Measures from the fore grip of the gun as posed, not as raised, so a gun that moves during
    // the reload does not count as the hand leaving it.
    const auto leftHandOff = [&](float t) {
        in.sinceReload = t;
        const SoldierPose p = PoseSoldier(in);
        return glm::length(p.hand[0] - (p.weapon.position + p.weapon.rotation * in.foreGrip));
    };
    EXPECT_LT(leftHandOff(0.0f), 0.02f);
    EXPECT_GT(leftHandOff(0.8f), 0.15f);  // at the belt
    // Half a second past the reload's length of 2.0: a time that keeps running on must leave the
    // hand on the gun, not start the motion again.
    EXPECT_LT(leftHandOff(2.5f), 0.02f);
}

TEST(SoldierPose, AThrowWindsUpOverTheHeadAndLetsGoAtTheRelease) {
    SoldierPoseInput in;
    in.releaseAt = 0.6f;
    in.leftHandOnGun = false;
    // 0.5 lies just before the release at 0.6 and 0.7 just after, so the two poses bracket the
    // moment the grenade leaves the hand.
    in.sinceThrow = 0.5f;
    SoldierPose p = PoseSoldier(in);
    EXPECT_TRUE(p.grenadeInHand);
    EXPECT_GT(p.hand[0].y, 1.6f);
    in.sinceThrow = 0.7f;
    p = PoseSoldier(in);
    EXPECT_FALSE(p.grenadeInHand);
    EXPECT_GT(p.hand[0].z, 0.3f);  // followed through forward
}

// Every joint under the rig, by path, as placed.
struct Joint {
    std::string path;
    glm::vec3 position;
    glm::quat rotation;
    // Compares the floats exactly, without a tolerance: the two ways of posing must give identical
    // numbers, not merely close ones.
    bool operator==(const Joint&) const = default;
};
// Depth first, a parent before its children. Since the values are local, a moved parent does not
// show up as a change in every joint below it.
void CollectJoints(const engine::Transform& t, const std::string& path, std::vector<Joint>& out) {
    out.push_back({path, t.localPosition(), t.localRotation()});
    for (const engine::Transform* child : t.children()) {
        CollectJoints(*child, path + "/" + child->gameObject().name(), out);
    }
}

// One bot walks, aims, fires, reloads, throws and dies; the joints are read at a few frames.
// Watched, it is posed every frame; unwatched, only when read.
std::vector<std::vector<Joint>> PlayPoseScript(bool watched, bool& skippedWhileUnread) {
    engine::Engine engine;
    engine.Facility<engine::Presentation>().SetWatched(watched);
    engine::Scene& scene = engine.CreateLiveScene("poses");
    engine::GameObject* root = scene.CreateObject("Bot");
    root->AddComponent<K_PlayerStats>()->teamcolor = {0.9f, 0.1f, 0.1f, 1.0f};
    engine::GameObject* model = scene.CreateObject("Model", &root->transform());
    auto* animator = model->AddComponent<engine::Animator>(SoldierAnimatorController("Rifle"));
    auto* look = model->AddComponent<SoldierModel>();
    std::vector<std::vector<Joint>> reads;
    // Starts true and is and-ed with each read, so one read that finds the joints already moved
    // makes it false for good.
    skippedWhileUnread = true;
    for (int frame = 1; frame <= 130; ++frame) {
        switch (frame) {
            case 5:
                animator->SetFloat("Z", 1.0f);
                animator->SetFloat("X", 0.3f);
                break;
            case 10:
                animator->SetBool("aim", true);
                break;
            case 20:
            case 26:
                animator->SetTrigger("fire");
                break;
            case 40:
                animator->SetTrigger("reload");
                break;
            case 60:
                animator->SetTrigger("throw");
                break;
            case 80:
                animator->SetFloat("Z", 0.0f);
                break;
            case 100:
                animator->SetBool("dead", true);
                break;
            default:
                break;
        }
        // A fixed step gives both runs the same clock, without which their poses could not be
        // compared exactly.
        engine.Tick(1.0 / 60.0);
        if (frame == 30 || frame == 65 || frame == 90 || frame == 130) {
            std::vector<Joint> before;
            CollectJoints(*model->transform().Find("Rig"), "Rig", before);
            // Asking for the pose brings the joints up to date, so before was collected ahead of
            // it and joints is collected after.
            look->pose();
            std::vector<Joint> joints;
            CollectJoints(*model->transform().Find("Rig"), "Rig", joints);
            // Unread, the joints stay where the last read left them (as built, at first).
            const Joint* head = nullptr;
            for (const Joint& j : before) {
                head = j.path == "Rig/Hips/Spine/Head" ? &j : head;
            }
            // The first read has no earlier one to compare with, so it looks for a head still at
            // the identity rotation. A missing head counts as touched. Later reads compare with
            // what the previous read left behind.
            const bool untouched = reads.empty() ? head && head->rotation == glm::quat(1, 0, 0, 0)
                                                 : before == reads.back();
            skippedWhileUnread = skippedWhileUnread && untouched;
            reads.push_back(std::move(joints));
        }
    }
    return reads;
}

TEST(SoldierModelPosing, APoseReadAfterUnwatchedFramesIsTheOneEveryFramesPosingReaches) {
    bool skipped = false;
    // The call resets skipped itself, so the same variable serves both runs. The watched run must
    // come out false, which shows that the check can tell a posed rig from an untouched one.
    const auto everyFrame = PlayPoseScript(true, skipped);
    EXPECT_FALSE(skipped);
    const auto onRead = PlayPoseScript(false, skipped);
    EXPECT_TRUE(skipped) << "an unwatched soldier was posed with nobody reading it";
    ASSERT_EQ(everyFrame.size(), onRead.size());
    for (std::size_t i = 0; i < everyFrame.size(); ++i) {
        ASSERT_EQ(everyFrame[i].size(), onRead[i].size());
        for (std::size_t j = 0; j < everyFrame[i].size(); ++j) {
            EXPECT_TRUE(everyFrame[i][j] == onRead[i][j])
                << "read " << i << ": " << everyFrame[i][j].path << " differs";
        }
    }
}

// The model on a real bot.
class SoldierModelOnABot : public ai_test::Battlefield {
protected:
    // Gives null if a name along the path is not found, so the tests assert on the result before
    // using it.
    static const engine::Transform* HeadOf(const NPCSoldier* bot) {
        return bot->_model->transform().Find("Rig/Hips/Spine/Head");
    }
};

TEST_F(SoldierModelOnABot, TheStatesTurnOfTheModelSurvivesAndTheDrawnGunLinesUpWithTheMuzzle) {
    NPCSoldier* bot = Bot("Aimer", 2, {0, 0, 10}, 180.0f);
    const glm::quat offset = glm::angleAxis(glm::radians(8.0f), glm::vec3(0, 1, 0));
    // Set once, before 60 frames of aiming: posing must work under the model's own rotation and
    // not overwrite it.
    bot->_model->transform().SetLocalRotation(offset);  // as the attack state turns it
    bot->_animComponent->SetBool("aim", true);
    engine.RunFrames(60);
    EXPECT_GT(std::abs(glm::dot(bot->_model->transform().localRotation(), offset)), 0.9999f);

    const K_EnemyWeapon* weapon = bot->_weaponSystem->currentWeapon.get();
    ASSERT_NE(weapon, nullptr);
    // The look is a child of the weapon that holds the muzzle, yet it is drawn to fit the hands.
    // Comparing both in world space shows whether the posed gun has drifted from the one that
    // fires.
    const engine::Transform* look = weapon->transform().Find(SoldierModel::kWeaponLook);
    ASSERT_NE(look, nullptr);
    EXPECT_GT(glm::dot(look->forward(), weapon->transform().forward()), 0.999f);
    EXPECT_LT(glm::length(look->position() - weapon->transform().position()), 0.01f);
}

TEST_F(SoldierModelOnABot, DeadByFlagTriggerOrRagdollTheBodyEndsUpLyingWhereItIs) {
    StartMatch();
    struct Case {
        bool ragdoll;
        bool zombie;
    };
    int n = 0;
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        // The victims stand at x = -6, 0 and 6, apart from each other, so a fallen body is
        // measured against its own bot.
        NPCSoldier* bot =
            Bot("Victim" + std::to_string(n), 2, {-6.0f + 6.0f * n, 0, 15}, 0.0f, c.zombie);
        ++n;
        const engine::Transform* head = HeadOf(bot);
        ASSERT_NE(head, nullptr);
        EXPECT_GT(head->position().y, 1.4f);
        bot->_healthComponent->ApplyDamage(1000.0f, c.ragdoll, playerStats, false);
        engine.RunFrames(90);
        EXPECT_LT(head->position().y, 0.6f) << "ragdoll " << c.ragdoll << " zombie " << c.zombie;
        // The drawn body lies at the bot's body (a ragdoll's has slid off with the blow).
        const glm::vec3 at = bot->transform().position();
        // Only the distance along the ground counts, since the height was checked above.
        EXPECT_LT(glm::length(glm::vec2(head->position().x - at.x, head->position().z - at.z)),
                  2.0f);
        if (c.ragdoll) {
            EXPECT_FALSE(bot->_rbComponent->isKinematic());
        }
    }
}

TEST_F(SoldierModelOnABot, ABotSwitchedBackOnAtItsSpawnStandsThoughItsDeadFlagIsNotYetCleared) {
    NPCSoldier* bot = Bot("Returner", 2, {0, 0, 15});
    const engine::Transform* head = HeadOf(bot);
    ASSERT_NE(head, nullptr);
    bot->_animComponent->SetBool("dead", true);
    engine.RunFrames(90);
    // Without a body that is really down, the standing checks that follow would prove nothing.
    ASSERT_LT(head->position().y, 0.6f);
    bot->gameObject().SetActive(false);
    bot->gameObject().SetActive(true);  // placed again; OnSpawn clears the flag a moment later
    // Looks at each frame, not just the last, so that even a single frame spent lying down is
    // caught.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Tick();
        EXPECT_GT(head->position().y, 1.45f) << "frame " << frame;
    }
    bot->_animComponent->SetBool("dead", false);
    engine.RunFrames(5);
    EXPECT_GT(head->position().y, 1.45f);
    bot->_animComponent->SetBool("dead", true);  // and the next death still shows
    engine.RunFrames(90);
    EXPECT_LT(head->position().y, 0.6f);

    // The same for a body that was a ragdoll: stiffened again only at its spawn.
    bot->_animComponent->SetBool("dead", false);
    // A body that is not kinematic is what marks a ragdoll here. The dead flag is already cleared,
    // so this alone could keep the soldier down.
    bot->_rbComponent->SetKinematic(false);
    bot->gameObject().SetActive(false);
    bot->gameObject().SetActive(true);
    engine.RunFrames(5);
    EXPECT_GT(head->position().y, 1.4f);
    bot->_rbComponent->SetKinematic(true);
}

}  // namespace
}  // namespace skirmish
