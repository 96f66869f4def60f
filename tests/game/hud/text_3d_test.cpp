// Floating texts: each spawn shows its text turned to the main camera, and hides after its time
// of game time; a spawn while showing starts that time again.
#include <gtest/gtest.h>

#include "hud/text_3d.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/widgets.h"

namespace skirmish {
namespace {

struct LabelScene {
    LabelScene() {
        auto* cameraObject = scene.CreateObject("Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        cameraObject->AddComponent<engine::Camera>();
        auto* object = scene.CreateObject("Label");
        object->transform().SetPosition({0.0f, 0.0f, 10.0f});
        label = object->AddComponent<Text3D>();
        label->tm = object->AddComponent<engine::Text>();
        label->timeTodeactivate = 0.5f;
    }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void Advance(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("labels");
    Text3D* label = nullptr;
};

TEST(Text3D, ShowsItsTextFacingTheCameraAndHidesAfterItsTime) {
    LabelScene s;
    s.label->transform().SetRotation(engine::EulerToQuat({0.0f, 70.0f, 0.0f}));
    s.label->OnSpawn("42");
    EXPECT_EQ(s.label->tm->text, "42");
    // The camera stands at the origin looking at the label along +Z.
    EXPECT_LT(glm::length(s.label->transform().forward() - glm::vec3(0, 0, 1)), 1e-5f);

    s.Advance(0.45);
    EXPECT_TRUE(s.label->gameObject().activeSelf());
    s.Advance(0.1);
    EXPECT_FALSE(s.label->gameObject().activeSelf());
}

TEST(Text3D, SpawnedAgainWhileShowingRestartsItsTime) {
    LabelScene s;
    s.label->OnSpawn("10");
    s.Advance(0.4);
    s.label->OnSpawn("20");
    s.Advance(0.4);  // 0.8 s after the first spawn: the first timer would have hidden it
    EXPECT_TRUE(s.label->gameObject().activeSelf());
    EXPECT_EQ(s.label->tm->text, "20");
    s.Advance(0.15);
    EXPECT_FALSE(s.label->gameObject().activeSelf());
}

TEST(Text3D, HideWaitsForGameTime) {
    LabelScene s;
    s.label->OnSpawn("5");
    engine::Time::SetTimeScale(0.0f);
    s.Advance(2.0);
    EXPECT_TRUE(s.label->gameObject().activeSelf());
    engine::Time::SetTimeScale(1.0f);
    s.Advance(0.55);
    EXPECT_FALSE(s.label->gameObject().activeSelf());
}

TEST(Text3D, WithoutATextItStillHidesAndSaysWhy) {
    engine::LogCapture log;
    LabelScene s;
    s.label->tm = nullptr;
    s.label->OnSpawn("7");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Text3D on 'Label' has no tm"));
    s.Advance(0.55);
    EXPECT_FALSE(s.label->gameObject().activeSelf());
}

}  // namespace
}  // namespace skirmish
