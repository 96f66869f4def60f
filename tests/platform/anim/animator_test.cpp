/*
 * Drives Animator components through real engine frames and checks what game code can observe:
 * parameters, triggers, layer weights, IK goals and playback time. A controller made by the
 * builder supplies parameter names, types, defaults and layers, and assigning another one resets
 * the animator's state to the new defaults. The fixture gives its tests a live scene with one
 * soldier bound to the Rifle controller. Misuse is expected to log a warning and leave state
 * alone, so those tests hold a LogCapture while making the calls; a duplicate name in a builder
 * throws instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace skirmish::engine {
namespace {

// Several defaults differ from zero or false, so a test can tell a parameter that got its default
// from one that was merely cleared. Grip lands at layer 1, because the base layer at 0 exists
// without being declared, and its last argument turns on the IK pass.
std::shared_ptr<const AnimatorController> Rifle() {
    return AnimatorController::Builder("Rifle")
        .Float("Z", 0.3f)
        .Float("X")
        .Bool("aim")
        .Bool("dead", true)
        .Int("pose", 2)
        .Trigger("fire")
        .Trigger("die")
        .Layer("Grip", 1.0f, true)
        .Build();
}

// Shares the names Z and fire with Rifle but gives Z no default and adds no layer, so values
// carried over by a swap would show.
std::shared_ptr<const AnimatorController> Knife() {
    return AnimatorController::Builder("Knife").Float("Z").Trigger("fire").Build();
}

// Places the left hand the way a weapon grip does, during the animator's IK pass.
struct Grip : Component, AnimatorIKListener {
    bool active = true;
    std::vector<int> layers;
    void OnAnimatorIK(int layerIndex) override {
        // Recorded before the active check, so a test can tell a listener that was called but set
        // nothing from one that was not called.
        layers.push_back(layerIndex);
        if (!active) {
            return;
        }
        auto* anim = gameObject().GetComponent<Animator>();
        anim->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
        anim->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
        anim->SetLookAtWeight(1.0f);
        anim->SetLookAtPosition({0, 1, 5});
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // The members below are initialised in this order, and each needs the one before it: engine,
    // scene, object, animator. Reordering them would use a member before it exists.
    Engine engine;
    Scene& scene = engine.CreateLiveScene("anim");
    GameObject* soldier = scene.CreateObject("Soldier");
    Animator* anim = soldier->AddComponent<Animator>(Rifle());
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
    EXPECT_FLOAT_EQ(anim->GetFloat("Z"), 0.3f);
    EXPECT_TRUE(anim->GetBool("dead"));
    EXPECT_EQ(anim->GetInteger("pose"), 2);

    anim->SetFloat("Z", -0.5f);
    anim->SetBool("dead", false);
    anim->SetInteger("pose", 5);
    // Runs a frame between writing and reading, to show that a frame does not put the defaults
    // back.
    engine.Tick();
    EXPECT_FLOAT_EQ(anim->GetFloat("Z"), -0.5f);
    EXPECT_FALSE(anim->GetBool("dead"));
    EXPECT_EQ(anim->GetInteger("pose"), 5);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOnceAndEverySettingIsCounted) {
    EXPECT_FALSE(anim->IsTriggerSet("fire"));
    anim->SetTrigger("fire");
    anim->SetTrigger("fire");
    engine.RunFrames(3);
    EXPECT_TRUE(anim->IsTriggerSet("fire")) << "peeking does not consume, frames do not reset";
    EXPECT_TRUE(anim->ConsumeTrigger("fire"));
    EXPECT_FALSE(anim->ConsumeTrigger("fire")) << "two settings before a consume make one";
    // The count follows calls to SetTrigger, not consumes: two settings gave one successful
    // consume but still count as two.
    EXPECT_EQ(anim->TriggerCount("fire"), 2);

    anim->SetTrigger("die");
    anim->ResetTrigger("die");
    EXPECT_FALSE(anim->ConsumeTrigger("die"));
    // A reset withdraws the pending trigger without undoing its count.
    EXPECT_EQ(anim->TriggerCount("die"), 1);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    LogCapture log;
    anim->SetTrigger("animate2");
    anim->SetTrigger("animate2");
    anim->SetFloat("aim", 1.0f);
    // A getter of the wrong type falls back to false and warns, as the mistyped setter above does.
    EXPECT_FALSE(anim->GetBool("fire"));
    anim->SetFloat("Z", std::nanf(""));

    // The name was used twice above, so a count of one shows that repeats stay quiet.
    EXPECT_EQ(log.Count("\"animate2\""), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "controller 'Rifle' has no parameter \"animate2\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"aim\" of 'Rifle' is a bool, not a float"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"fire\" of 'Rifle' is a trigger, not a bool"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused a NaN"));
    EXPECT_FALSE(anim->GetBool("aim"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Z"), 0.3f);

    // With no controller there are no parameters to look up, and the warning names the object
    // instead of the controller.
    auto* bare = scene.CreateObject("Crate")->AddComponent<Animator>();
    bare->SetTrigger("Open");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Crate' has no controller: SetTrigger(\"Open\")"));
    EXPECT_FALSE(bare->ConsumeTrigger("Open"));
}

TEST_F(AnimatorTest, ControllerSwapRebindsToTheNewDefaults) {
    anim->SetFloat("Z", 1.0f);
    anim->SetTrigger("fire");
    anim->SetLayerWeight(1, 0.0f);
    const auto same = anim->runtimeAnimatorController();
    // Assigning the same pointer must not rebind, or the 1.0 just written to Z would fall back to
    // 0.3.
    anim->SetRuntimeAnimatorController(same);
    EXPECT_FLOAT_EQ(anim->GetFloat("Z"), 1.0f) << "assigning the bound controller changes nothing";

    anim->SetRuntimeAnimatorController(Knife());
    EXPECT_EQ(anim->runtimeAnimatorController()->name(), "Knife");
    EXPECT_FLOAT_EQ(anim->GetFloat("Z"), 0.0f);
    EXPECT_FALSE(anim->ConsumeTrigger("fire"));
    EXPECT_EQ(anim->TriggerCount("fire"), 0);
    EXPECT_EQ(anim->layerCount(), 1);

    // Rifle() builds a fresh controller, so this is a real rebind: layer 1, set to 0 before the
    // swaps, is back at its declared weight of 1.
    anim->SetRuntimeAnimatorController(Rifle());
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1.0f) << "layer weights start again too";
}

TEST_F(AnimatorTest, LayerWeightsClampTheBaseLayerStaysAtOneAndBadIndicesWarn) {
    ASSERT_EQ(anim->layerCount(), 2);
    EXPECT_EQ(anim->GetLayerIndex("Grip"), 1);
    EXPECT_EQ(anim->GetLayerIndex("Nope"), -1);
    anim->SetLayerWeight(1, 0.0f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.0f);
    anim->SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1.0f);
    anim->SetLayerWeight(0, 0.2f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1.0f);

    LogCapture log;
    // Two layers mean indices 0 and 1, so 2 is the first one out of range; writing it is ignored
    // and reading it gives 0.
    anim->SetLayerWeight(2, 1.0f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(2), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "layer 2 ignored: controller 'Rifle' has 2 layer"));
}

TEST_F(AnimatorTest, IkPassRunsAfterUpdateAndOnlyKeepsWhatThisFrameSet) {
    auto* grip = soldier->AddComponent<Grip>();
    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);  // set outside the pass
    engine.Tick();
    EXPECT_EQ(grip->layers, std::vector<int>{1}) << "only the layer with an IK pass";
    EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_EQ(anim->GetIKPosition(AvatarIKGoal::LeftHand), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(anim->lookAtWeight(), 1.0f);
    EXPECT_EQ(anim->lookAtPosition(), glm::vec3(0, 1, 5));
    // The weight of 1 given before the tick is gone, because goals are cleared ahead of the pass
    // and just what listeners set during it survives.
    EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);

    // The listener is still called, making its second entry in layers, but sets nothing, so last
    // frame's weights must drop to 0.
    grip->active = false;
    engine.Tick();
    EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_FLOAT_EQ(anim->lookAtWeight(), 0.0f);

    grip->SetEnabled(false);
    engine.Tick();
    EXPECT_EQ(grip->layers.size(), 2u) << "a disabled listener is not called";
    // Swaps which of the two is disabled: the listener is enabled again, so the unchanged count of
    // 2 can come just from the animator.
    anim->SetEnabled(false);
    grip->SetEnabled(true);
    engine.Tick();
    EXPECT_EQ(grip->layers.size(), 2u) << "a disabled animator runs no pass";
}

TEST_F(AnimatorTest, IkListenersFollowTheObjectsComponentsFromPassToPass) {
    // Counts outside the listeners, which are freed once destroyed.
    struct Counted : Component, AnimatorIKListener {
        // In calls(calls) the outer name is the reference member and the inner one the parameter,
        // so the count lives in the test's own variable.
        explicit Counted(int& calls) : calls(calls) {}
        void OnAnimatorIK(int) override { ++calls; }
        int& calls;
    };
    int first = 0;
    int second = 0;
    auto* firstListener = soldier->AddComponent<Counted>(first);
    engine.Tick();
    // Added after a pass has already run, so a listener list built once and kept would miss it.
    soldier->AddComponent<Counted>(second);
    engine.Tick();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1) << "a listener added after a pass hears the next one";

    engine.Destroy(firstListener);
    engine.Tick();
    EXPECT_EQ(first, 2) << "one marked for destruction hears no more";
    EXPECT_EQ(second, 2);
    // Runs one more pass after the frame of the destruction, to show that the removed listener
    // does not come back and the other keeps counting.
    engine.Tick();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
}

TEST_F(AnimatorTest, ParameterNamesAreReadByTheirTextNotWhereTheTextLives) {
    // One buffer holding different names in turn, as a caller reusing a string would.
    char name[8] = "Z";
    anim->SetFloat(name, 0.5f);
    std::snprintf(name, sizeof name, "X");
    // Same address, new text: a lookup remembered by pointer alone would write 0.25 into Z.
    anim->SetFloat(name, 0.25f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Z"), 0.5f);
    EXPECT_FLOAT_EQ(anim->GetFloat("X"), 0.25f);
    std::snprintf(name, sizeof name, "aim");
    EXPECT_TRUE(anim->HasParameter(name, AnimatorParameterType::Bool));
    std::snprintf(name, sizeof name, "nope");
    EXPECT_FALSE(anim->HasParameter(name, AnimatorParameterType::Bool));

    // A new controller's parameters sit at other indices: nothing learnt before carries over.
    anim->SetFloat("Z", 0.75f);
    anim->SetTrigger("die");  // the last of seven; the next controller has three
    anim->SetRuntimeAnimatorController(
        AnimatorController::Builder("Swapped").Trigger("fire").Float("X").Float("Z").Build());
    // Z was declared first in Rifle and is third here, so an index kept from the old controller
    // would miss it; the index of die would lie past the end.
    anim->SetFloat("Z", 0.125f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Z"), 0.125f);
    EXPECT_FLOAT_EQ(anim->GetFloat("X"), 0.0f);
    EXPECT_FALSE(anim->HasParameter("die", AnimatorParameterType::Trigger));
}

TEST_F(AnimatorTest, PlaybackFollowsSpeedTimeScaleAndUpdateMode) {
    auto* menu = scene.CreateObject("Menu")->AddComponent<Animator>(Knife());
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    anim->SetSpeed(2.0f);
    // Thirty frames are half a second, as the menu's 0.5 shows; speed 2 doubles that to 1.0 for
    // the soldier.
    engine.RunFrames(30);
    EXPECT_NEAR(anim->playbackTime(), 1.0, 1e-6);
    EXPECT_NEAR(menu->playbackTime(), 0.5, 1e-6);

    Time::SetTimeScale(0.0f);
    engine.RunFrames(30);
    EXPECT_NEAR(anim->playbackTime(), 1.0, 1e-6) << "scaled animation waits while paused";
    EXPECT_NEAR(menu->playbackTime(), 1.0, 1e-6) << "menus animate on real time";

    // Restores the scale so that the disabled state is the one thing left to hold the playback
    // time still.
    Time::SetTimeScale(1.0f);
    anim->SetEnabled(false);
    engine.RunFrames(30);
    EXPECT_NEAR(anim->playbackTime(), 1.0, 1e-6) << "a disabled animator (ragdoll) is frozen";
}

TEST(AnimatorController, DuplicateParameterNamesAreRefused) {
    // The clash is by name alone: a float and a bool called Z cannot live in the same controller.
    EXPECT_THROW(AnimatorController::Builder("Bad").Float("Z").Bool("Z").Build(),
                 std::invalid_argument);
}

}  // namespace
}  // namespace skirmish::engine
