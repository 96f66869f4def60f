// Billboards: a world label re-aims at the main camera at most once per refresh interval of
// real time, and so keeps turning while the game is paused.
#include <gtest/gtest.h>

#include "hud/look_at_camera.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"

namespace skirmish {
namespace {

struct BillboardScene {
    BillboardScene() {
        auto* cameraObject = scene.CreateObject("Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        camera = cameraObject->AddComponent<engine::Camera>();
        auto* object = scene.CreateObject("Tag");
        object->transform().SetPosition({0.0f, 0.0f, 10.0f});
        object->transform().SetRotation(engine::EulerToQuat({0.0f, 70.0f, 0.0f}));
        billboard = object->AddComponent<LookAtCamera>();
        billboard->_hudRefreshRate = 0.5f;
    }
    // The label's forward against the camera's line of sight to it.
    bool FacesCamera() const {
        const glm::vec3 sight =
            glm::normalize(billboard->transform().position() - camera->transform().position());
        return glm::length(billboard->transform().forward() - sight) < 1e-4f;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("billboards");
    engine::Camera* camera = nullptr;
    LookAtCamera* billboard = nullptr;
};

TEST(LookAtCamera, ReAimsAtMostOncePerRefreshInterval) {
    BillboardScene s;
    s.engine.RunFrames(2);
    EXPECT_TRUE(s.FacesCamera());

    s.camera->transform().SetPosition({10.0f, 0.0f, 10.0f});  // now to the label's right
    s.engine.RunFrames(6);                                    // 0.1 s: too soon
    EXPECT_FALSE(s.FacesCamera());
    s.engine.RunFrames(30);
    EXPECT_TRUE(s.FacesCamera());
}

TEST(LookAtCamera, KeepsTurningWhilePaused) {
    BillboardScene s;
    s.engine.RunFrames(2);
    engine::Time::SetTimeScale(0.0f);
    s.camera->transform().SetPosition({-10.0f, 5.0f, 0.0f});
    s.engine.RunFrames(40);
    EXPECT_TRUE(s.FacesCamera());
}

TEST(LookAtCamera, NoMainCameraLeavesTheLabelAsItIs) {
    BillboardScene s;
    s.camera->gameObject().SetTag("Untagged");
    const glm::quat before = s.billboard->transform().rotation();
    s.engine.RunFrames(40);
    EXPECT_EQ(s.billboard->transform().rotation(), before);
}

}  // namespace
}  // namespace skirmish
