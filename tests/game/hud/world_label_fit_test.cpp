// Labels over soldiers: a readable size on the screen whatever the distance, and hidden while
// dead, behind the camera or over one of the HUD's plates.
#include <cmath>

#include <gtest/gtest.h>

#include "combat/k_health.h"
#include "hud/world_label_fit.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish {
namespace {

struct SoldierLabelScene {
    SoldierLabelScene() {
        engine::Screen::SetResolution(1280, 720);
        auto* eye = scene.CreateObject("Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        camera = eye->AddComponent<engine::Camera>();
        fit = AddSoldier();
        health = fit->health.get();
        group = fit->groups.front().get();
    }
    // A soldier at the origin with its label; move it by its health's transform.
    WorldLabelFit* AddSoldier() {
        auto* soldier = scene.CreateObject("Soldier");
        auto* label = scene.CreateObject("Label", &soldier->transform());
        auto* made = label->AddComponent<WorldLabelFit>();
        made->worldHeight = 0.5f;
        made->minScreenHeight = 0.03f;
        made->maxScreenHeight = 0.06f;
        made->widthToHeight = 2.0f;
        made->health = soldier->AddComponent<K_Health>();
        made->groups.emplace_back(label->AddComponent<engine::CanvasGroup>());
        return made;
    }
    // The label's height on the screen, as a fraction of the screen's height.
    float ScreenHeight() const {
        const float d = glm::length(fit->transform().position() - camera->transform().position());
        const float span = 2.0f * d * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        return fit->worldHeight * fit->transform().localScale().y / span;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("labels");
    engine::Camera* camera = nullptr;
    K_Health* health = nullptr;
    WorldLabelFit* fit = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST(WorldLabelFit, ScreenSizeStaysWithinItsLimitsAtAnyDistance) {
    // At 60 degrees a 0.5 m label fills 0.5 / (2 d tan 30) of the screen: 0.22 at 2 m (too
    // big), 0.043 at 10 m (as it is), 0.011 at 40 m (too small).
    struct Case {
        float distance;
        float screenHeight;
        float scale;
    };
    for (const Case c : {Case{2.0f, 0.06f, 0.06f / 0.2165f}, Case{10.0f, 0.0433f, 1.0f},
                         Case{40.0f, 0.03f, 0.03f / 0.01083f}}) {
        SoldierLabelScene s;
        s.health->transform().SetPosition({0.0f, 0.0f, c.distance});
        s.engine.RunFrames(1);
        EXPECT_NEAR(s.ScreenHeight(), c.screenHeight, 1e-3f) << c.distance << " m";
        EXPECT_NEAR(s.fit->transform().localScale().x, c.scale, 0.01f * c.scale) << c.distance;
        EXPECT_TRUE(s.fit->shown()) << c.distance << " m";
        EXPECT_FLOAT_EQ(s.group->alpha, 1.0f);
    }
}

TEST(WorldLabelFit, HidesWhileDeadBehindTheCameraOrOverAHudPlate) {
    SoldierLabelScene s;
    s.health->transform().SetPosition({0.0f, 0.0f, 10.0f});
    s.engine.RunFrames(1);
    ASSERT_TRUE(s.fit->shown());

    s.health->isdead = true;
    s.engine.RunFrames(1);
    EXPECT_FALSE(s.fit->shown()) << "a marker must not float over a corpse";
    EXPECT_FLOAT_EQ(s.group->alpha, 0.0f);
    s.health->isdead = false;

    s.health->transform().SetPosition({0.0f, 0.0f, -10.0f});
    s.engine.RunFrames(1);
    EXPECT_FALSE(s.fit->shown()) << "behind the camera";

    // A plate in the middle of the screen, where the label now stands.
    s.health->transform().SetPosition({0.0f, 0.0f, 10.0f});
    auto* canvasObject = s.scene.CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->referenceHeight = 1080.0f;
    canvasObject->AddComponent<engine::UiRect>()->size = {1920.0f, 1080.0f};
    auto* plateObject = s.scene.CreateObject("Plate", &canvasObject->transform());
    auto* plate = plateObject->AddComponent<engine::UiRect>();
    plate->size = {300.0f, 200.0f};
    WorldLabelFit::KeepClearOf(*plate);
    s.engine.RunFrames(1);
    EXPECT_FALSE(s.fit->shown()) << "over a plate";
    plateObject->SetActive(false);  // a hidden plate keeps nothing clear
    s.engine.RunFrames(1);
    EXPECT_TRUE(s.fit->shown());
}

// Of two soldiers in one bunch only the nearer is named; the farther one's label comes back
// as soon as the two stand apart on the screen.
TEST(WorldLabelFit, OfOverlappingLabelsOnlyTheNearestShows) {
    SoldierLabelScene s;
    WorldLabelFit* far = s.AddSoldier();
    s.health->transform().SetPosition({0.0f, 0.0f, 10.0f});
    far->health->transform().SetPosition({0.3f, 0.0f, 12.0f});
    s.engine.RunFrames(3);
    EXPECT_TRUE(s.fit->shown());
    EXPECT_FALSE(far->shown()) << "behind the nearer soldier's label";
    EXPECT_FLOAT_EQ(far->groups.front()->alpha, 0.0f);

    far->health->transform().SetPosition({5.0f, 0.0f, 12.0f});
    s.engine.RunFrames(2);
    EXPECT_TRUE(s.fit->shown());
    EXPECT_TRUE(far->shown()) << "apart on the screen, both are named";
}

}  // namespace
}  // namespace skirmish
