// The compass names the heading in steps of 5 degrees (halves to even) and scrolls its strip;
// the big mini-map switches the map camera's layers and moves its pointer to the press.
#include <memory>

#include <gtest/gtest.h>

#include "hud/big_mini_map.h"
#include "hud/compass.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish {
namespace {

TEST(Compass, NamesTheHeadingInStepsOfFive) {
    // The heading is divided by 5, rounded and multiplied back. 7.5 gives 1.5, which goes to the
    // even 2 and reads 10; 12.5 gives 2.5, which also goes to 2 and reads 10. 357.5 rounds up to
    // 360, which must read N like 0. SE belongs to 130, so 132.5, rounding down to it, reads SE
    // while 135 reads as a number, as does 315.
    const struct {
        float heading;
        const char* text;
    } cases[] = {
        {0.0f, "N"},    {360.0f, "N"},   {2.5f, "N"},     {357.5f, "N"},  {7.5f, "10"},
        {12.5f, "10"},  {45.0f, "NE"},   {90.0f, "E"},    {130.0f, "SE"}, {132.4f, "SE"},
        {132.5f, "SE"}, {135.0f, "135"}, {137.5f, "140"}, {180.0f, "S"},  {225.0f, "SW"},
        {270.0f, "W"},  {315.0f, "315"}, {1.0f, "N"},     {3.0f, "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compass::HeadingText(c.heading), c.text) << c.heading;
    }
}

TEST(Compass, FollowsThePlayerEveryPhysicsStep) {
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("hud");
    auto* player = scene.CreateObject("Player");
    auto* object = scene.CreateObject("Compass");
    auto* compass = object->AddComponent<Compass>();
    compass->CompassImage = object->AddComponent<engine::Image>();
    compass->CompassDirectionText = object->AddComponent<engine::Text>();
    engine.RunFrames(2);  // no player yet: nothing shown, nothing broken
    EXPECT_EQ(compass->CompassDirectionText->text, "");

    compass->Player = player;
    player->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    engine.RunFrames(2);
    EXPECT_EQ(compass->CompassDirectionText->text, "E");
    // The strip's offset is the heading as a fraction of a full turn: 90 / 360 = 0.25.
    EXPECT_NEAR(compass->CompassImage->uvRect.x, 0.25f, 1e-5f);
    player->transform().SetLocalEulerAngles({20.0f, 315.0f, 0.0f});  // pitch does not count
    engine.RunFrames(2);
    EXPECT_EQ(compass->CompassDirectionText->text, "315");
}

TEST(BigMiniMap, OpenShowsTheBigLayersAndAPressMovesThePointer) {
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("hud");
    engine::Screen::SetResolution(1000, 500);
    auto* cameraObject = scene.CreateObject("MapCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->rect = {0.5f, 0.5f, 0.5f, 0.5f};  // the top-right quarter
    auto* mapObject = scene.CreateObject("BigMap");
    // The map switches the camera's layers when its object is activated or deactivated, so it
    // stays inactive until the camera and both masks are set.
    mapObject->SetActive(false);
    auto* map = mapObject->AddComponent<BigMiniMap>();
    // The big mask keeps the layer of the normal one and adds a second, so the two states can be
    // told apart.
    map->normalcull = 0x1u;
    map->bigcull = 0x3u;
    map->_cam = camera;
    map->_pointer = scene.CreateObject("Pointer")->AddComponent<engine::UiRect>();

    mapObject->SetActive(true);
    EXPECT_EQ(camera->cullingMask, 0x3u);
    mapObject->SetActive(false);
    EXPECT_EQ(camera->cullingMask, 0x1u);

    mapObject->SetActive(true);
    auto touches = std::make_shared<engine::ScriptedInputSource>();
    engine::TouchInput::AddSource(touches);
    // On a 1000 by 500 screen the camera's quarter begins at pixel (500, 250) and measures 500 by
    // 250. The touch at (875, 300) therefore lies at 375 / 500 = 0.75 across and 50 / 250 = 0.2
    // up, which are the pointer's expected anchors.
    touches->BeginTouch(0, {875.0f, 300.0f});
    // The tick lets the input system take in the new touch before OnPressed asks where it is.
    engine.Tick();
    map->OnPressed();
    EXPECT_NEAR(map->_pointer->anchoredPosition.x, 0.75f, 1e-5f);
    EXPECT_NEAR(map->_pointer->anchoredPosition.y, 0.2f, 1e-5f);
}

}  // namespace
}  // namespace skirmish
