#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/epsilon.hpp>

#include "kit_player_fixture.h"
#include "platform/core/camera.h"
#include "platform/core/transform.h"
#include "platform/kit/kit_view_model.h"
#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish::engine::testing {
namespace {

// A kit player with a camera and the view model on it, holding a rifle and a scoped rifle.
struct ViewModelScene : KitPlayerScene {
    ViewModelScene() {
        camera = weapons->gameObject().AddComponent<Camera>();
        rifle = AddWeapon(Rifle());
        KitWeaponDefinition scoped = Rifle();
        scoped.name = "Sniper";
        scoped.zoomFov = 15.0f;
        scoped.automatic = false;
        sniper = AddWeapon(scoped);
        view = weapons->gameObject().AddComponent<KitViewModel>();
        weapons->SelectWeapon(0);
        Place({0, 0, 0});
        Seconds(0.5);
    }
    // How far the weapon sits below and beside the line of sight.
    glm::vec3 Held() const { return view->transform().Find("ViewModelPivot")->localPosition(); }

    Camera* camera = nullptr;
    KitWeapon* rifle = nullptr;
    KitWeapon* sniper = nullptr;
    KitViewModel* view = nullptr;
};

TEST(KitViewModelTest, TheWeaponInHandShowsAndComesUpToTheEyeWhileAiming) {
    ViewModelScene s;
    EXPECT_TRUE(s.view->shown());
    EXPECT_EQ(s.view->shownKind(), KitViewModel::Kind::Rifle);
    const glm::vec3 hip = s.Held();
    EXPECT_GT(hip.x, 0.1f);  // at the right hip
    s.input->PressButton("Fire2");
    s.Seconds(1.0);
    const glm::vec3 aimed = s.Held();
    EXPECT_NEAR(aimed.x, s.view->aimPosition.x, 0.02f);  // on the line of sight
    EXPECT_NEAR(s.camera->fieldOfView, 40.0f, 0.5f) << "the zoom reaches the camera";
}

TEST(KitViewModelTest, AimingPutsTheFrontSightOnTheCrosshair) {
    ViewModelScene s;
    s.input->PressButton("Fire2");
    s.Seconds(1.0);
    // The rifle's front sight: the thin post at the muzzle end, the one part of its size.
    const MeshRenderer* post = nullptr;
    for (MeshRenderer* r : s.view->gameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (glm::all(glm::epsilonEqual(r->size, glm::vec3(0.01f, 0.025f, 0.01f), 1e-5f))) {
            post = r;
        }
    }
    ASSERT_NE(post, nullptr);
    const glm::vec3 top = post->center + glm::vec3(0.0f, post->size.y * 0.5f, 0.0f);
    const glm::vec3 seen =
        s.camera->transform().InverseTransformPoint(post->transform().TransformPoint(top));
    // Within half a degree of the middle of the view, where the crosshair is drawn.
    EXPECT_GT(seen.z, 0.3f);
    EXPECT_LT(glm::degrees(std::atan2(std::abs(seen.y), seen.z)), 0.5f) << seen.y;
    EXPECT_LT(glm::degrees(std::atan2(std::abs(seen.x), seen.z)), 0.5f) << seen.x;
}

TEST(KitViewModelTest, EveryShotKicksTheWeaponBackAndItSettles) {
    ViewModelScene s;
    const glm::vec3 rest = s.Held();
    EXPECT_FALSE(s.view->flashShown());
    s.input->TapButton("Fire1");
    s.Seconds(0.04);
    EXPECT_LT(s.Held().z, rest.z - 0.01f);
    EXPECT_TRUE(s.view->flashShown()) << "a shot lights the muzzle";
    s.Seconds(0.5);
    EXPECT_NEAR(s.Held().z, rest.z, 0.005f);
    EXPECT_FALSE(s.view->flashShown()) << "and the flash is gone by the next";
}

TEST(KitViewModelTest, AScopedZoomHidesTheModelForTheLens) {
    ViewModelScene s;
    s.weapons->SelectWeapon(1);
    s.Seconds(0.5);
    EXPECT_EQ(s.view->shownKind(), KitViewModel::Kind::Sniper);
    EXPECT_TRUE(s.view->shown());
    s.input->PressButton("Fire2");
    s.Seconds(1.0);
    EXPECT_FALSE(s.view->shown());
}

}  // namespace
}  // namespace skirmish::engine::testing
