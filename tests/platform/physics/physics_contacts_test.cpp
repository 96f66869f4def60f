/*
 * These tests check which contact events physics sends, to whom and when, and how bodies react to
 * being moved, pushed or destroyed. Objects come from PhysicsFixture, and a ContactLog on each
 * side records what it hears as strings such as "Enter:ball", so a whole history can be compared
 * at once. Moving a transform reports nothing by itself; a step has to follow before an overlap is
 * noticed. Switching an object or a collider off is different, as the exit is then sent at once. A
 * step lasts 0.02 s, and the expected speeds and distances are worked out from that.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/physics.h"

namespace skirmish::engine {
namespace {

using testing::ContactLog;
using testing::PhysicsFixture;
using Events = std::vector<std::string>;

// A trigger zone at the origin and a kinematic ball that the test walks through it.
class TriggerZone : public PhysicsFixture, public ::testing::Test {
protected:
    // The zone reaches 1 m from the origin and the ball has a radius of 0.5 m, so along x they
    // overlap while the ball's centre is within 1.5 m.
    TriggerZone() {
        zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        zoneLog = zone->AddComponent<ContactLog>();
        ball = Ball("ball", {-5, 0, 0}, 0.5f, true);
        ballLog = ball->AddComponent<ContactLog>();
    }
    // Places the ball and runs one step, in which the new overlap or its end is found and
    // reported.
    void MoveBall(float x) {
        ball->transform().SetPosition({x, 0, 0});
        Steps(1);
    }

    // After a test destroys the ball and steps, ball and ballLog point to nothing and must not be
    // used again.
    GameObject* zone;
    GameObject* ball;
    ContactLog* zoneLog;
    ContactLog* ballLog;
};

// The ball makes three stops inside the zone and two beyond it. Only crossing the border counts,
// so each side hears one enter and one exit.
TEST_F(TriggerZone, EnterAndExitReachBothSidesOnce) {
    MoveBall(-3);
    EXPECT_EQ(zoneLog->events, Events{});
    MoveBall(-1.2f);  // the ball's surface is 0.3 m inside the zone
    MoveBall(0);
    MoveBall(1);
    EXPECT_EQ(zoneLog->events, Events{"Enter:ball"});
    EXPECT_EQ(ballLog->events, Events{"Enter:zone"});
    MoveBall(3);
    MoveBall(5);
    EXPECT_EQ(zoneLog->events, (Events{"Enter:ball", "Exit:ball"}));
    EXPECT_EQ(ballLog->events, (Events{"Enter:zone", "Exit:zone"}));
}

TEST_F(TriggerZone, AZoneThatExcludesALayerNeverFeelsItAndFeelsItAgainOnceAllowed) {
    // The fixture's ball is on layer 0, the one excluded here, while the second ball is put on
    // another layer and serves as the control.
    zone->GetComponent<Collider>()->SetExcludeLayers(LayerMask::Layer(0));
    GameObject* other = Ball("other", {5, 0, 0}, 0.5f, true, layers::kCharacters);
    MoveBall(0);
    other->transform().SetPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(zoneLog->events, Events{"Enter:other"});
    EXPECT_EQ(ballLog->events, Events{}) << "excluded on either side's account";
    // Re-joined to the world, the zone is told afresh of what it now touches.
    zone->GetComponent<Collider>()->SetExcludeLayers(0);
    // Cleared after the mask has changed, so anything the zone heard during the change is left
    // out. The ball's log is not cleared and must still hold a single enter.
    zoneLog->events.clear();
    Steps(1);
    EXPECT_EQ(zoneLog->events, (Events{"Enter:ball", "Enter:other"}));
    EXPECT_EQ(ballLog->events, Events{"Enter:zone"});
}

TEST_F(TriggerZone, LeavingTheWorldInsideSendsTheExitToTheSideThatStays) {
    MoveBall(0);
    ASSERT_EQ(zoneLog->events, Events{"Enter:ball"});
    // Heard at once, inside SetActive, not one step later.
    ball->SetActive(false);
    EXPECT_EQ(zoneLog->events, (Events{"Enter:ball", "Exit:ball"}));
    // The ball was leaving, so it is not told about its own exit; only the zone, which stays,
    // hears of it.
    EXPECT_EQ(ballLog->events, Events{"Enter:zone"});
    Steps(3);
    EXPECT_EQ(zoneLog->events.size(), 2u);
    // Coming back inside is a fresh entry.
    ball->SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog->events, (Events{"Enter:ball", "Exit:ball", "Enter:ball"}));
    // Two enters without an exit between them: code that counts enters against exits on the object
    // being switched off would end up one too high.
    EXPECT_EQ(ballLog->events, (Events{"Enter:zone", "Enter:zone"}));

    // The trigger itself switched off: whoever is inside hears that it is gone.
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(ballLog->events, (Events{"Enter:zone", "Enter:zone", "Exit:zone"}));
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    // The exit came without a step, but the new enter needs one.
    Steps(1);
    EXPECT_EQ(ballLog->events.back(), "Enter:zone");
}

TEST_F(TriggerZone, ADestroyedOccupantLeavesNoStaleContact) {
    MoveBall(0);
    Destroy(ball);
    Steps(2);  // destroyed at the end of the first of these frames
    EXPECT_EQ(zoneLog->events, (Events{"Enter:ball", "Exit:ball"}));
    // The zone has a collider but no body, so the ball's was the only one and the count drops to
    // zero.
    EXPECT_EQ(PhysicsWorld::Of(engine).bodyCount(), 0);
    // Triggers are ignored because the zone itself lies here and would otherwise be found.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.2f, LayerMask::kEverything,
                                       QueryTriggerInteraction::Ignore)
                    .empty());
    // Placed exactly where the destroyed ball was. The zone must hear a new enter, not treat the
    // old contact as still going on.
    GameObject* next = Ball("next", {0, 0, 0}, 0.5f, true);
    next->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(zoneLog->events.back(), "Enter:next");
}

TEST(PhysicsContacts, AnExitReachesExactlyTheSidesThatHeardTheEnter) {
    // Melee hit boxes and pick-ups switch themselves off in their enter handler. Whichever side
    // does, the side that stays hears either nothing or an enter matched by an exit.
    struct Vanish : Component {
        // Switches the object off while the enter events of the same contact are still being
        // handed out.
        void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
    };
    // Both directions are tried, since the result must not depend on which side is told first.
    for (bool zoneVanishes : {false, true}) {
        SCOPED_TRACE(zoneVanishes ? "the zone vanishes" : "the ball vanishes");
        PhysicsFixture f;
        GameObject* zone = f.Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        GameObject* ball = f.Ball("ball", {0, 0, 0}, 0.5f, true);
        auto* ballLog = ball->AddComponent<ContactLog>();
        (zoneVanishes ? zone : ball)->AddComponent<Vanish>();
        f.Steps(3);
        const Events& vanished = zoneVanishes ? zoneLog->events : ballLog->events;
        const Events& stayed = zoneVanishes ? ballLog->events : zoneLog->events;
        // The side that vanishes hears its own enter and nothing more, even over three steps.
        EXPECT_EQ(vanished.size(), 1u);
        // A log records the name of the opposite object, so the staying side would name the one
        // that vanished.
        const std::string other = zoneVanishes ? "zone" : "ball";
        EXPECT_TRUE(stayed.empty() || stayed == (Events{"Enter:" + other, "Exit:" + other}))
            << ::testing::PrintToString(stayed);
    }
}

TEST(PhysicsContacts, ATriggerRidingABodyFeelsOthersButNeverItsOwnBody) {
    PhysicsFixture world;
    GameObject* soldier = world.Ball("soldier", {0, 0, 0}, 0.5f, true);
    GameObject* sight = world.scene.CreateObject("sight");
    sight->transform().SetParent(&soldier->transform(), false);
    // The soldier's own collider lies entirely inside this 3 m trigger. It would be reported in
    // the first steps if a body's own colliders were not left out.
    sight->AddComponent<SphereCollider>(3.0f, glm::vec3(0.0f), true);
    auto* log = sight->AddComponent<ContactLog>();
    GameObject* other = world.Ball("other", {10, 0, 0}, 0.5f, true);
    world.Steps(2);
    EXPECT_EQ(log->events, Events{});
    // At 2 m the other ball is well within the 3.5 m at which trigger and ball begin to touch.
    other->transform().SetPosition({2, 0, 0});
    world.Steps(2);
    EXPECT_EQ(log->events, Events{"Enter:other"});
    // Only the parent is moved. The trigger has to follow it, which leaves the other ball 12 m
    // away and ends the contact.
    soldier->transform().SetPosition({-10, 0, 0});  // carrying its trigger away
    world.Steps(2);
    EXPECT_EQ(log->events, (Events{"Enter:other", "Exit:other"}));
}

// Neither box has a body. The crate lies wholly inside the trigger, so silence here is due to both
// being static, not to a lack of overlap.
TEST(PhysicsContacts, StaticCollidersInsideAStaticTriggerReportNothing) {
    PhysicsFixture f;
    auto* log = f.Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true)->AddComponent<ContactLog>();
    f.Box("crate", {0, 0, 0}, {1, 1, 1});
    f.Steps(3);
    EXPECT_EQ(log->events, Events{});
}

TEST(PhysicsContacts, AFallingBallHitsTheGroundOnceAndRestsOnIt) {
    PhysicsFixture f;
    GameObject* ground = f.Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* ball = f.Ball("ball", {0, 2, 0}, 0.5f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    // 2.4 seconds, enough to fall 1.5 m and then rest on the ground for a good while. Resting must
    // not be reported as more hits.
    f.Steps(120);
    EXPECT_EQ(ballLog->events, Events{"Hit:ground"});
    EXPECT_EQ(groundLog->events, Events{"Hit:ball"});
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    // The ball heard the ground push up at it; it was falling, so the ground came at it.
    ASSERT_FALSE(ballLog->last.contacts.empty());
    EXPECT_GT(ballLog->last.contacts[0].normal.y, 0.9f);
    EXPECT_GT(ballLog->last.relativeVelocity.y, 3.0f);
    // This field holds the body of the opposite side. The ground has none, so it is null, while
    // the ground's log below names the ball's.
    EXPECT_EQ(ballLog->last.rigidbody, nullptr);
    EXPECT_LT(groundLog->last.contacts[0].normal.y, -0.9f);
    EXPECT_EQ(groundLog->last.rigidbody, ball->GetComponent<Rigidbody>());
}

TEST(PhysicsContacts, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    PhysicsFixture f;
    // Without gravity, only the push can move the crate.
    Physics::SetGravity({0, 0, 0});
    GameObject* pusher = f.Ball("pusher", {-3, 0, 0}, 0.5f, true);
    GameObject* crate = f.Ball("crate", {0, 0, 0}, 0.5f);
    auto* crateLog = crate->AddComponent<ContactLog>();
    for (int i = 0; i < 50; ++i) {
        pusher->transform().Translate({0.1f, 0, 0});
        f.Steps(1);
    }
    // Fifty moves of 0.1 m take it from -3 to 2. The body's velocity is derived from these moves:
    // 0.1 m in 0.02 s is 5 m/s.
    EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->velocity().x, 5.0f, 0.1f);
    // Two balls of radius 0.5 m touch with their centres 1 m apart, so a pusher at x = 2 must have
    // driven the crate to about x = 3.
    EXPECT_GT(crate->transform().position().x, 2.5f);
    EXPECT_EQ(crateLog->events, Events{"Hit:pusher"});
}

TEST(PhysicsContacts, MovingADynamicBodyByHandTeleportsIt) {
    PhysicsFixture f;
    GameObject* ball = f.Ball("ball", {0, 10, 0}, 0.5f);
    f.Steps(5);
    ball->transform().SetPosition({30, 10, 0});
    f.Steps(1);
    // The ball is at the new place after one step, with no sideways motion gained from the jump of
    // 30 m.
    EXPECT_NEAR(ball->transform().position().x, 30.0f, 1e-4f);
    EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().y, -0.5f);  // still falling
}

TEST(PhysicsForces, ExplosionPushesBodiesAwayWithFallOffAndLift) {
    struct Case {
        const char* label;
        glm::vec3 position;
        float upwards;
        float expectedSpeed;  // force 10 as impulse on a 2 kg body, radius 5
        bool lifted;
    };
    // At 2 m from a blast of radius 5 the share is 1 - 2/5 = 0.6, so 10 * 0.6 / 2 kg gives 3 m/s.
    // The distance runs to the body's centre: its 0.25 m radius does not raise the result. At 5 m
    // the share is exactly zero. The upwards modifier turns the push but leaves its speed at 3
    // m/s.
    const Case cases[] = {
        {"beside the blast", {2, 0, 0}, 0.0f, 10.0f * (1 - 2.0f / 5) / 2, false},
        {"lifted by the modifier", {2, 0, 0}, 3.0f, 10.0f * (1 - 2.0f / 5) / 2, true},
        {"exactly at the radius", {5, 0, 0}, 3.0f, 0.0f, false},
        {"beyond the radius", {6, 0, 0}, 3.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PhysicsFixture f;
        GameObject* o = f.Ball("body", c.position, 0.25f);
        auto* rb = o->GetComponent<Rigidbody>();
        rb->SetMass(2.0f);
        rb->SetUseGravity(false);
        rb->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, c.upwards, ForceMode::Impulse);
        // Read before any step, because an impulse changes the velocity at once.
        const glm::vec3 v = rb->velocity();
        EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-4f);
        // A body that was not pushed has no direction to check.
        if (c.expectedSpeed > 0) {
            EXPECT_GT(v.x, 0.0f);
            EXPECT_EQ(v.y > 0.1f, c.lifted);
        }
        f.Steps(10);
        // Ten steps are 0.2 s. With gravity off, the speed along x stays the same, so a body
        // pushed straight along x at 3 m/s moves 0.6 m.
        EXPECT_NEAR(o->transform().position().x, c.position.x + v.x * 0.2f, 1e-3f);
    }
}

TEST(PhysicsForces, ForceModesAndKinematicBodies) {
    PhysicsFixture f;
    Physics::SetGravity({0, 0, 0});
    auto* rb = f.Ball("body", {0, 0, 0}, 0.5f)->GetComponent<Rigidbody>();
    rb->SetMass(4.0f);
    rb->AddForce({8, 0, 0}, ForceMode::Impulse);
    // An impulse is divided by the mass: 8 / 4 = 2 m/s. The velocity change that follows ignores
    // the mass and adds its full 1 m/s.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);
    rb->AddForce({200, 0, 0}, ForceMode::Force);  // 50 m/s^2 for one 0.02 s step
    // A force acts over time and so needs the step: 200 / 4 * 0.02 adds 1 m/s to the 3 already
    // there.
    f.Steps(1);
    EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-4f);
    // Set to zero first, so that any speed found below could only come from the impulse, which a
    // kinematic body has to ignore.
    rb->SetVelocity({0, 0, 0});
    rb->SetKinematic(true);
    rb->AddForce({8, 0, 0}, ForceMode::Impulse);
    f.Steps(1);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
}

TEST(PhysicsWorldLife, ObjectsOutlivingTheWorldTearDownCleanly) {
    // Persistent objects made before the world exists are torn down after it.
    auto engine = std::make_unique<Engine>();
    engine->CreateLiveScene("s");
    GameObject* keeper = engine->CreateObject("keeper");
    engine->DontDestroyOnLoad(keeper);
    // As a child of the keeper, this body persists along with it, while the crate below belongs to
    // the scene. Both kinds have to be torn down in one go.
    GameObject* body = engine->CreateObject("body", &keeper->transform());
    body->AddComponent<SphereCollider>(0.5f);
    body->AddComponent<Rigidbody>();
    engine->CreateObject("crate")->AddComponent<BoxCollider>(glm::vec3(1.0f));
    // Frames have to run so that the colliders are really in the physics world before the engine
    // goes; the count below confirms it.
    engine->RunFrames(3);
    EXPECT_EQ(PhysicsWorld::Of(*engine).colliderCount(), 2);
    // The engine is on the heap so that its destruction happens here, inside the test. Getting
    // past this line without a crash is the result being tested.
    engine.reset();
    SUCCEED();
}

}  // namespace
}  // namespace skirmish::engine
