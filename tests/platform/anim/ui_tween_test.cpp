/*
 * Runs UI tweens frame by frame and checks the property they drive: anchored position, canvas
 * alpha or local scale. Play applies the starting value at once, later frames advance it along an
 * ease or curve, and the last one lands on the target before onComplete is called. With sixty
 * frames to the second, a one-second tween moves a sixtieth of its time per frame, and the
 * expected values follow from that. Starter and the fixture's helpers exist to control when a
 * tween starts and to read its position back.
 */
#include <gtest/gtest.h>

#include "platform/anim/ui_tween.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {
namespace {

// Starts a tween from its own Update in a chosen frame, as a menu script would.
struct Starter : Component {
    Ref<Component> target;
    std::int64_t frame = 1;
    void Update() override {
        if (Time::frameCount() == frame) {
            // The cast is unchecked, so target must refer to a UiTween and be set before the
            // chosen frame comes.
            static_cast<UiTween*>(target.get())->Play();
        }
    }
};

class UiTweenTest : public ::testing::Test {
protected:
    // The linear ease makes x equal to 100 times the elapsed fraction. The clock is left at its
    // default, which is unscaled time.
    UiTween* MakeMove(const char* name) {
        GameObject* o = scene.CreateObject(name);
        o->AddComponent<UiRect>();
        auto* t = o->AddComponent<UiTween>();
        t->kind = UiTween::Kind::Move;
        t->from = {0, 0, 0};
        t->to = {100, 0, 0};
        t->duration = 1.0f;
        t->ease = Ease::Linear;
        return t;
    }
    static float X(UiTween* t) {
        return t->gameObject().GetComponent<UiRect>()->anchoredPosition.x;
    }

    Engine engine;
    Scene& scene = engine.CreateLiveScene("ui");
};

TEST_F(UiTweenTest, MovesOverItsDurationAndCompletesOnceAtTheExactEnd) {
    UiTween* t = MakeMove("Panel");
    int completions = 0;
    t->onComplete = [&] { ++completions; };
    ASSERT_TRUE(t->Play());
    EXPECT_FLOAT_EQ(X(t), 0.0f) << "the start value is set at once";
    engine.RunFrames(30);
    EXPECT_NEAR(X(t), 50.0f, 1e-3f);
    EXPECT_TRUE(t->isPlaying());
    engine.RunFrames(29);
    EXPECT_EQ(completions, 0);
    // Frame 60 in total: after 59 frames the callback must not have run, so this pins the end to a
    // single frame.
    engine.Tick();
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(X(t), 100.0f);
    EXPECT_FALSE(t->isPlaying());
    engine.RunFrames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(UiTweenTest, ProgressDoesNotDependOnWhoUpdatesFirst) {
    // One starter updates before its tween, the other after.
    auto* early = scene.CreateObject("EarlyStarter")->AddComponent<Starter>();
    UiTween* a = MakeMove("A");
    UiTween* b = MakeMove("B");
    auto* late = scene.CreateObject("LateStarter")->AddComponent<Starter>();
    early->target = a;
    late->target = b;
    // Both tweens start in frame 1, which counts for neither, so 12 of 60 frames have passed and x
    // is 20. Counting the start frame would put the tween that updates after its starter one frame
    // ahead.
    engine.RunFrames(13);
    EXPECT_FLOAT_EQ(X(a), X(b));
    EXPECT_NEAR(X(a), 100.0f * 12 / 60, 1e-3f);
}

TEST_F(UiTweenTest, RealTimeTweensRunWhilePausedScaledOnesWait) {
    UiTween* real = MakeMove("Real");
    UiTween* scaled = MakeMove("Scaled");
    scaled->useUnscaledTime = false;
    real->Play();
    scaled->Play();
    Time::SetTimeScale(0.0f);
    engine.RunFrames(30);
    EXPECT_NEAR(X(real), 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(X(scaled), 0.0f);
}

TEST_F(UiTweenTest, DelayHoldsTheStartAndAnInactiveObjectFreezesTheTween) {
    UiTween* t = MakeMove("Panel");
    t->delay = 0.5f;
    t->Play();
    // These 30 frames use up the half-second delay; the next 30 cover half the duration, giving
    // 50.
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    engine.RunFrames(30);
    EXPECT_NEAR(X(t), 50.0f, 1e-3f);

    t->gameObject().SetActive(false);
    engine.RunFrames(100);
    t->gameObject().SetActive(true);
    // Half the duration remained when the object was switched off, so it takes 29 frames plus one
    // to finish, whatever happened in between.
    engine.RunFrames(29);
    EXPECT_TRUE(t->isPlaying()) << "time spent inactive does not count";
    engine.Tick();
    EXPECT_FALSE(t->isPlaying());
    EXPECT_FLOAT_EQ(X(t), 100.0f);
}

TEST_F(UiTweenTest, FadesTheCanvasGroupAndShapesWithACurve) {
    GameObject* panel = scene.CreateObject("Dialog");
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* image = panel->AddComponent<Image>();
    auto* t = panel->AddComponent<UiTween>();
    t->kind = UiTween::Kind::Fade;
    t->duration = 1.0f;
    t->curve = AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);  // done by half time
    ASSERT_TRUE(t->PlayTo(glm::vec3(0.0f)));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "PlayTo starts from the present alpha";
    // A quarter second in, the curve reads 0.5 and alpha has gone half way from 1 to 0. At half a
    // second the curve reaches 1, so alpha is 0 although the tween itself has time left.
    engine.RunFrames(15);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    engine.RunFrames(15);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "the group fades, not the image under it";
}

TEST_F(UiTweenTest, NothingToFadeIsRefusedWithAWarning) {
    auto* t = scene.CreateObject("Empty")->AddComponent<UiTween>();
    t->kind = UiTween::Kind::Fade;
    LogCapture log;
    // The object has neither a canvas group nor an image, so Play returns false and leaves the
    // tween stopped.
    EXPECT_FALSE(t->Play());
    EXPECT_FALSE(t->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UiTween on 'Empty': nothing to fade"));
}

TEST_F(UiTweenTest, CompletionMayRestartTheTween) {
    auto* t = scene.CreateObject("Pulse")->AddComponent<UiTween>();
    t->kind = UiTween::Kind::Scale;
    t->from = glm::vec3(1.0f);
    t->to = glm::vec3(2.0f);
    t->duration = 0.25f;
    int rounds = 0;
    // Play is called from inside the tween's own completion, so the tween must have finished its
    // bookkeeping before the callback, or the restart would be lost. The third call does not
    // restart it.
    t->onComplete = [&] {
        if (++rounds < 3) {
            t->Play();
        }
    };
    t->Play();
    // Three rounds of a quarter second need about 45 frames, so 60 leave room for all of them and
    // for the rest at the end.
    engine.RunFrames(60);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(t->transform().localScale(), glm::vec3(2.0f));
}

}  // namespace
}  // namespace skirmish::engine
