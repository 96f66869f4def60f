// Screen positions through a camera: viewport units inside its rectangle, and rays that open
// by the vertical field of view with the screen's aspect.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/core/camera_rays.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"

namespace skirmish::engine {
namespace {

TEST(CameraScreen, RaysOpenByTheFieldOfViewAndTheViewportMapsItsRectangle) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("camera");
    Screen::SetResolution(800, 400);
    auto* object = scene.CreateObject("Camera");
    object->transform().SetPosition({1.0f, 2.0f, 3.0f});
    object->transform().SetRotation(EulerToQuat({0.0f, 90.0f, 0.0f}));  // looking along +x
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = 90.0f;

    const Ray centre = ScreenPointToRay(*camera, {400.0f, 200.0f});
    EXPECT_LT(glm::distance(centre.origin, glm::vec3(1.0f, 2.0f, 3.0f)), 1e-5f);
    EXPECT_LT(glm::distance(centre.direction, glm::vec3(1.0f, 0.0f, 0.0f)), 1e-5f);
    // The top edge is 45 degrees up; the right edge twice as far out (aspect 2).
    const Ray top = ScreenPointToRay(*camera, {400.0f, 400.0f});
    EXPECT_NEAR(glm::degrees(std::asin(top.direction.y)), 45.0f, 1e-3f);
    const Ray right = ScreenPointToRay(*camera, {800.0f, 200.0f});
    EXPECT_NEAR(right.direction.z / right.direction.x, -2.0f, 1e-4f);  // right of +x is -z

    camera->rect = {0.25f, 0.0f, 0.5f, 0.5f};
    const glm::vec2 inside = ScreenToViewportPoint(*camera, {400.0f, 100.0f});
    EXPECT_NEAR(inside.x, 0.5f, 1e-6f);
    EXPECT_NEAR(inside.y, 0.5f, 1e-6f);
    EXPECT_GT(ScreenToViewportPoint(*camera, {800.0f, 400.0f}).x, 1.0f);  // beyond its rectangle

    // A point on the ray through a screen position projects back onto that position.
    const Ray ray = ScreenPointToRay(*camera, {520.0f, 60.0f});
    const glm::vec3 seen = WorldToViewportPoint(*camera, ray.origin + ray.direction * 7.0f);
    const glm::vec2 expected = ScreenToViewportPoint(*camera, {520.0f, 60.0f});
    EXPECT_NEAR(seen.x, expected.x, 1e-4f);
    EXPECT_NEAR(seen.y, expected.y, 1e-4f);
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_LE(WorldToViewportPoint(*camera, {-5.0f, 2.0f, 3.0f}).z, 0.0f);  // behind it
}

TEST(CameraScreen, AnOrthographicCameraSendsParallelRaysAndProjectsWithoutPerspective) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("camera");
    Screen::SetResolution(800, 400);
    auto* object = scene.CreateObject("MapCamera");
    object->transform().SetPosition({0.0f, 40.0f, 0.0f});
    object->transform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});  // down, north up
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.0f;
    camera->rect = {0.0f, 0.5f, 0.25f, 0.5f};  // a 200 x 200 corner: square

    // The top-right corner of its rectangle: 10 m north and 10 m east, looking straight down.
    const Ray corner = ScreenPointToRay(*camera, {200.0f, 400.0f});
    EXPECT_LT(glm::distance(corner.origin, glm::vec3(10.0f, 40.0f, 10.0f)), 1e-4f);
    EXPECT_LT(glm::distance(corner.direction, glm::vec3(0.0f, -1.0f, 0.0f)), 1e-5f);
    // Height does not move a point on the map: a roof and the ground under it land together.
    for (const float height : {0.0f, 25.0f}) {
        const glm::vec3 seen = WorldToViewportPoint(*camera, {5.0f, height, -2.5f});
        EXPECT_NEAR(seen.x, 0.75f, 1e-5f) << height;
        EXPECT_NEAR(seen.y, 0.375f, 1e-5f) << height;
        EXPECT_NEAR(seen.z, 40.0f - height, 1e-4f);
    }
}

}  // namespace
}  // namespace skirmish::engine
