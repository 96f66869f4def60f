// The small scene behaviours: timed reveals, flickering lights, the model turner, the door.
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/light.h"
#include "props/door_swing.h"
#include "props/lightflicker.h"
#include "props/rotate_vessik.h"
#include "props/sequence_activator.h"

namespace skirmish {
namespace {

// Frames per second of game time, used to turn seconds into frame counts.
constexpr int kPropFps = 60;

// The engine is declared before the scene because members are initialised in that order and the
// scene is created from the engine.
struct PropScene {
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("props");
};

// Three objects revealed 0.5, 0.5 and 1 s apart, in real time: with the game paused the
// reveal still plays, and a disable and enable starts it over with everything hidden.
TEST(SequenceActivator, RevealsInListOrderOnRealTimeAndRestartsWhenEnabledAgain) {
    PropScene s;
    engine::GameObject* holder = s.scene.CreateObject("Reveal");
    // Kept inactive while the list is filled, so that enabling it starts the reveal with all three
    // steps in place.
    holder->SetActive(false);
    auto* reveal = holder->AddComponent<SequenceActivator>();
    std::vector<engine::GameObject*> steps;
    for (float wait : {0.5f, 0.5f, 1.0f}) {
        steps.push_back(s.scene.CreateObject("Step" + std::to_string(steps.size())));
        reveal->_sequence.push_back({steps.back(), wait, nullptr});
    }
    // At scale 0 game time stands still, so a reveal that waited on it would never show its first
    // step.
    engine::Time::SetTimeScale(0.0f);
    holder->SetActive(true);
    // Counts the shown objects from the front of the list, then checks that everything after the
    // first hidden one is hidden too. A step shown ahead of its turn therefore fails the test
    // instead of being counted.
    const auto shown = [&] {
        int n = 0;
        while (n < 3 && steps[static_cast<std::size_t>(n)]->activeSelf()) {
            ++n;
        }
        for (int i = n; i < 3; ++i) {
            EXPECT_FALSE(steps[static_cast<std::size_t>(i)]->activeSelf()) << "out of order";
        }
        return n;
    };
    EXPECT_EQ(shown(), 0);
    // The waits add up to 0.5, 1 and 2 seconds, which is frames 30, 60 and 120. Each is checked
    // five frames before and five after, so the exact frame of a reveal does not matter.
    const std::vector<std::pair<int, int>> expected = {{25, 0}, {35, 1},  {55, 1},
                                                       {65, 2}, {115, 2}, {125, 3}};
    int ran = 0;
    for (const auto& [frame, count] : expected) {
        // The table holds frames since the start, so only the difference from the last check is
        // run: 25, then 10, then 20.
        s.engine.RunFrames(frame - ran);
        ran = frame;
        EXPECT_EQ(shown(), count) << "at frame " << frame;
    }
    holder->SetActive(false);
    holder->SetActive(true);
    // No frame runs between enabling and this check, so the objects must be hidden again by the
    // enable itself.
    EXPECT_EQ(shown(), 0);
    s.engine.RunFrames(35);
    EXPECT_EQ(shown(), 1);
    // The time scale is global and would otherwise stay at 0 for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST(Lightflicker, StaysWithinItsBoundsMovesSmoothlyAndEachLightOnItsOwnTrack) {
    PropScene s;
    std::vector<engine::Light*> lights;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* lamp = s.scene.CreateObject("Lamp" + std::to_string(i));
        lights.push_back(lamp->AddComponent<engine::Light>(engine::Light::Type::Point,
                                                           engine::colors::white, 1.0f));
        lamp->AddComponent<Lightflicker>();  // finds its light itself
    }
    // The extremes start outside the allowed 0.5 to 2.5, so the first sample replaces both.
    float lowest = 10.0f, highest = 0.0f, largestStep = 0.0f, apart = 0.0f;
    // A negative value means no earlier sample; real ones are at least 0.5, so the first frame is
    // not measured as a step.
    float last = -1.0f;
    // Ten seconds, or 600 frames, give the light time to cover a good part of its range. The
    // bounds and step size are taken from the first lamp, and the second serves only to measure
    // how far the two drift apart.
    for (int frame = 0; frame < 10 * kPropFps; ++frame) {
        s.engine.RunFrames(1);
        const float a = lights[0]->intensity, b = lights[1]->intensity;
        ASSERT_GE(a, 0.5f);
        ASSERT_LE(a, 2.5f);
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
        if (last >= 0.0f) {
            largestStep = std::max(largestStep, std::abs(a - last));
        }
        last = a;
        apart = std::max(apart, std::abs(a - b));
    }
    EXPECT_GT(highest - lowest, 0.4f) << "it flickers";
    EXPECT_LT(largestStep, 0.1f) << "smoothly, not in jumps";
    EXPECT_GT(apart, 0.1f) << "two lamps do not pulse in step";
}

// The flicker's draw is presentation: a match with a flickering lamp draws the same game
// numbers as one without.
TEST(Lightflicker, DrawsItsTrackFromTheCosmeticStream) {
    const auto nextGameDraw = [](bool withLamp) {
        PropScene s;
        // Both runs seed the game stream alike, before the lamp exists, so any game number the
        // lamp drew would shift the draw returned below.
        engine::Random::InitState(5);
        if (withLamp) {
            engine::GameObject* lamp = s.scene.CreateObject("Lamp");
            lamp->AddComponent<engine::Light>();
            lamp->AddComponent<Lightflicker>();
        }
        s.engine.RunFrames(2);
        return engine::Random::Range(0, 1 << 30);
    };
    EXPECT_EQ(nextGameDraw(true), nextGameDraw(false));
    // Zero noise gives the midpoint of the bounds, (0.5 + 2.5) / 2 = 1.5.
    EXPECT_FLOAT_EQ(Lightflicker::Intensity(0.5f, 2.5f, 2.0f, 3.0f), 1.5f);  // noise 0 on the grid
}

std::shared_ptr<const engine::AnimatorController> Turning() {
    return engine::AnimatorController::Builder("Display").Bool("turning").Build();
}

// At 360 degrees a second: half a turn in half a second, a second's pause with the back to the
// viewer, the other half, then still.
TEST(RotateVessik, TurnsHalfWayPausesAndCompletesTheTurnOnce) {
    PropScene s;
    engine::GameObject* model = s.scene.CreateObject("Model");
    // The model starts 40 degrees off, so the check after the press can tell that the turn resets
    // it to the front.
    model->transform().SetLocalRotation(engine::EulerToQuat({0.0f, 40.0f, 0.0f}));
    auto* anim = model->AddComponent<engine::Animator>(Turning());
    // 360 degrees a second is 6 degrees a frame, so each half turn takes about 30 frames.
    model->AddComponent<TurnAnimation>()->degreesPerSecond = 360.0f;
    auto* turner = model->AddComponent<RotateVessik>();
    s.engine.RunFrames(1);
    turner->RotatetoShowGun();
    EXPECT_TRUE(turner->isturning);
    EXPECT_TRUE(anim->GetBool("turning"));
    EXPECT_NEAR(model->transform().localEulerAngles().y, 0.0f, 1e-3f) << "starts from the front";
    // The half turn's 30 frames and two of slack, which brings the count to 32 since the press.
    s.engine.RunFrames(kPropFps / 2 + 2);
    EXPECT_FALSE(anim->GetBool("turning")) << "paused half way";
    EXPECT_GE(turner->turned(), 180.0f);
    turner->RotatetoShowGun();  // a press during a turn changes nothing
    // This reaches frame 86, still inside the pause that runs from about frame 30 to 90. Had the
    // second press begun a new turn, that turn would be pausing at frame 94, and the check for the
    // second half would fail.
    s.engine.RunFrames(kPropFps - 6);
    EXPECT_FALSE(anim->GetBool("turning"));
    EXPECT_LT(turner->turned(), 200.0f);
    s.engine.RunFrames(8);
    EXPECT_TRUE(anim->GetBool("turning")) << "the second half after a second";
    s.engine.RunFrames(kPropFps / 2 + 2);
    EXPECT_FALSE(anim->GetBool("turning"));
    EXPECT_FALSE(turner->isturning);
    EXPECT_GE(turner->turned(), 360.0f);
    // The turn may overshoot by the last frame's 6 degrees, so the limit is 370 and not exactly
    // 360.
    EXPECT_LT(turner->turned(), 370.0f);
}

TEST(DoorSwing, OpensOnceOnTheTriggerAndStopsAtItsAngle) {
    PropScene s;
    engine::GameObject* hinge = s.scene.CreateObject("Hinge");
    // The controller has a trigger and no motion of its own, so any rotation of the hinge comes
    // from the swing.
    auto* animator = hinge->AddComponent<engine::Animator>(
        engine::AnimatorController::Builder("Door").Trigger("Open").Build());
    auto* swing = hinge->AddComponent<DoorSwing>();
    swing->_animator = animator;
    swing->openAngle = 100.0f;
    swing->openSeconds = 1.0f;
    s.engine.RunFrames(30);
    EXPECT_NEAR(hinge->transform().localEulerAngles().y, 0.0f, 1e-3f) << "shut until told";
    animator->SetTrigger("Open");
    s.engine.RunFrames(30);
    const float halfway = hinge->transform().localEulerAngles().y;
    // A steady swing would stand at exactly 50 degrees here.
    EXPECT_GT(halfway, 50.0f) << "eases out: more than half the swing in half the time";
    EXPECT_LT(halfway, 100.0f);
    // Ninety frames since the trigger are half a second more than the swing takes, so a door that
    // kept going would have passed its angle.
    s.engine.RunFrames(60);
    EXPECT_NEAR(hinge->transform().localEulerAngles().y, 100.0f, 0.1f);
    animator->SetTrigger("Open");
    // Thirty frames are half a swing, so a door that started again from shut would be caught short
    // of 100 degrees.
    s.engine.RunFrames(30);
    EXPECT_NEAR(hinge->transform().localEulerAngles().y, 100.0f, 0.1f);
}

}  // namespace
}  // namespace skirmish
