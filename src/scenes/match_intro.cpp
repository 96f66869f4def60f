/*
 * Builds the opening scene in front of the player: a walled double door, three lamps, a camera
 * behind the player's shoulder and a canvas with a fade picture and a skip button. Most of it
 * hangs from one set object parented to the player, so positions are in the player's space and a
 * single switch shows or hides it all. The director and its fade manager sit on a separate object
 * in the scene and receive handles to the leaves, the fade and the button. The game starter gets
 * the set and is told to wait for the cutscene.
 */
#include "scenes/match_intro.h"

#include <memory>
#include <string>

#include "app/fade_manager.h"
#include "app/game_starter.h"
#include "hud/mini_map_marker.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/light.h"
#include "platform/scene_draw/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "props/cutscene_test.h"
#include "props/door_swing.h"
#include "props/lightflicker.h"
#include "props/sequence_activator.h"
#include "scenes/hud_layout.h"

namespace skirmish {

namespace {

using engine::GameObject;
using engine::SurfaceMaterial;

// Where the set stands, in the player's own space (metres; +Z is where the player faces).
constexpr float kDoorAhead = 3.0f;
// Each leaf takes half, 0.7, so the hinges stand at x = -0.7 and 0.7.
constexpr float kDoorWidth = 1.4f;  // both leaves
constexpr float kDoorHeight = 2.2f;
constexpr glm::vec3 kCameraAt{1.5f, 1.75f, -2.2f};
// A point in the set's space, like the camera position; it must be converted to world space before
// LookAt.
constexpr glm::vec3 kCameraLooksAt{-0.2f, 1.2f, kDoorAhead};

// A size whose x is zero or less gives a bare pivot with no mesh, and the colour and material are
// then ignored. The position is relative to the parent.
GameObject* Part(engine::Scene& scene, const std::string& name, GameObject& parent, glm::vec3 at,
                 glm::vec3 size, engine::Color color, SurfaceMaterial material) {
    GameObject* o = scene.CreateObject(name, &parent.transform());
    o->transform().SetLocalPosition(at);
    if (size.x > 0.0f) {
        auto* mesh =
            o->AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, size, color);
        mesh->material = material;
    }
    return o;
}

// Declares just the "Open" trigger, with no states or clips; the turning is left to DoorSwing on
// the same hinge. Each leaf gets a controller of its own.
std::shared_ptr<const engine::AnimatorController> DoorController() {
    return engine::AnimatorController::Builder("Door").Trigger("Open").Build();
}

// One leaf on its hinge: the hinge turns, the leaf hangs from it towards the door's middle.
engine::Animator* Leaf(engine::Scene& scene, const std::string& name, GameObject& set, float side) {
    constexpr engine::Color kPaint{0.32f, 0.36f, 0.3f, 1.0f};
    const float leaf = kDoorWidth * 0.5f;
    GameObject* hinge =
        Part(scene, name + "Hinge", set, {side * leaf, 0.0f, kDoorAhead}, {0, 0, 0}, {}, {});
    // The offset runs back towards the middle: for side -1 the hinge is at -0.7 and the leaf's
    // centre 0.35 further in, at -0.35. Trimming 0.02 leaves 0.01 free at each edge, so the closed
    // leaves don't touch each other, the posts or the lintel.
    Part(scene, name, *hinge, {-side * leaf * 0.5f, kDoorHeight * 0.5f, 0.0f},
         {leaf - 0.02f, kDoorHeight - 0.02f, 0.06f}, kPaint, SurfaceMaterial::Metal);
    auto* animator = hinge->AddComponent<engine::Animator>(DoorController());
    auto* swing = hinge->AddComponent<DoorSwing>();
    swing->_animator = animator;
    // The sign follows the side, -105 for the left leaf and 105 for the right, so the two swing as
    // mirror images.
    swing->openAngle = side * 105.0f;  // away from the player, into the map
    return animator;
}

void BuildDoorWall(engine::Scene& scene, GameObject& set) {
    constexpr engine::Color kBrick{0.62f, 0.34f, 0.26f, 1.0f};
    constexpr engine::Color kConcrete{0.62f, 0.6f, 0.56f, 1.0f};
    constexpr float kWallHeight = 3.2f, kWallSide = 3.0f;
    const float half = kDoorWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        Part(scene, side < 0 ? "WallLeft" : "WallRight", set,
             {side * (half + kWallSide * 0.5f + 0.1f), kWallHeight * 0.5f, kDoorAhead},
             {kWallSide, kWallHeight, 0.3f}, kBrick, SurfaceMaterial::Brick);
        Part(scene, side < 0 ? "PostLeft" : "PostRight", set,
             {side * (half + 0.05f), kWallHeight * 0.5f, kDoorAhead}, {0.1f, kWallHeight, 0.36f},
             kConcrete, SurfaceMaterial::Concrete);
    }
    Part(scene, "Lintel", set, {0.0f, kDoorHeight + (kWallHeight - kDoorHeight) * 0.5f, kDoorAhead},
         {kDoorWidth, kWallHeight - kDoorHeight, 0.36f}, kConcrete, SurfaceMaterial::Concrete);
}

// Three lamps over the door light one after another as the intro opens; the middle one's bulb
// lights the doorway and flickers.
void BuildLamps(engine::Scene& scene, GameObject& set) {
    auto* reveal = set.AddComponent<SequenceActivator>();
    for (int i = 0; i < 3; ++i) {
        GameObject* lamp =
            Part(scene, "Lamp" + std::to_string(i), set,
                 {(static_cast<float>(i) - 1.0f) * 0.9f, 2.9f, kDoorAhead - 0.22f},
                 {0.22f, 0.12f, 0.12f}, {1.0f, 0.86f, 0.5f, 1.0f}, SurfaceMaterial::Plain);
        // The lookup finds a mesh because the lamp's size is above zero.
        lamp->GetComponent<engine::MeshRenderer>()->unlit = true;
        // Entries go in by index, from the lamp at x = -0.9 to the one at 0.9.
        reveal->_sequence.push_back({lamp, 0.5f, nullptr});
        if (i == 1) {
            // As a child of the lamp, the light stays off until its lamp is revealed. The offset
            // puts it below the lamp and nearer the player.
            GameObject* bulb =
                Part(scene, "LampLight", *lamp, {0.0f, -0.3f, -0.4f}, {0, 0, 0}, {}, {});
            auto* light = bulb->AddComponent<engine::Light>(
                engine::Light::Type::Point, engine::Color{1.0f, 0.85f, 0.6f, 1.0f}, 1.2f, 6.0f);
            auto* flicker = bulb->AddComponent<Lightflicker>();
            flicker->mylight = light;
            flicker->minFlickerIntensity = 0.6f;
            flicker->maxFlickerIntensity = 1.6f;
        }
    }
}

}  // namespace

// The scene owns everything made here, including the returned director. characterDisplay may be
// null.
CutsceneTest* AddMatchIntro(engine::Scene& scene, GameStarter& starter, GameObject& player,
                            GameObject* characterDisplay) {
    GameObject* set = scene.CreateObject("CutsceneSet", &player.transform());
    set->SetActive(false);  // the start sequence shows it
    BuildDoorWall(scene, *set);
    engine::Animator* left = Leaf(scene, "LeftDoor", *set, -1.0f);
    engine::Animator* right = Leaf(scene, "RightDoor", *set, 1.0f);
    BuildLamps(scene, *set);

    GameObject* eye = Part(scene, "CutsceneCamera", *set, kCameraAt, {0, 0, 0}, {}, {});
    // Runs after Part has placed the camera, since the direction depends on where it stands.
    eye->transform().LookAt(set->transform().TransformPoint(kCameraLooksAt));
    eye->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->cullingMask = WithoutMapMarkers();
    camera->depth = 1.0f;

    // The intro's screen: over the HUD, so the fade covers the title too.
    HudLayout ui(scene);
    using namespace hud_style;
    GameObject* canvas = ui.Object("CutsceneCanvas", set, kCentre, {0.0f, 0.0f}, kScreen);
    auto* canvasComponent = canvas->AddComponent<engine::Canvas>();
    // Matches the height the layout is measured in, so its sizes and offsets carry over unscaled.
    canvasComponent->referenceHeight = kScreen.y;
    canvasComponent->sortingOrder = 50;
    engine::Image* fadeImage = ui.Picture("CutsceneFade", canvas, kCentre, {0.0f, 0.0f}, kBackdrop,
                                          {}, engine::colors::black);
    // The picture is only for show and must not take presses meant for the button.
    fadeImage->raycastTarget = false;
    fadeImage->gameObject().SetActive(false);

    // The director stays outside the set: its routine and the last fade outlive the set's
    // hiding at the match start.
    GameObject* directorObject = scene.CreateObject("CutsceneTest");
    auto* fade = directorObject->AddComponent<FadeManager>();
    fade->fadeImage = fadeImage;
    auto* director = directorObject->AddComponent<CutsceneTest>();
    GameObject* skip = ui.Button("SkipButton", canvas, kBottomRight, {-190.0f, 110.0f}, "SKIP",
                                 [ref = engine::Ref<CutsceneTest>(director)] {
                                     // The button and the director hang from different parents, so
                                     // the director may already be gone; a press then does
                                     // nothing.
                                     if (CutsceneTest* d = ref.get()) {
                                         d->SkipBtn();
                                     }
                                 });
    skip->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    skip->SetActive(false);

    director->_leftdoor = left;
    director->_rightdoor = right;
    director->_levelFade = fade;
    director->_skipBtn = skip;
    director->_GM = &starter;
    if (characterDisplay) {
        director->_PDM = characterDisplay;
    }
    // Despite the field's name this is the whole set, so activating it brings up the door, lamps
    // and canvas along with the camera.
    starter._cutsceneCam = set;
    starter.waitsForCutscene = true;
    return director;
}

}  // namespace skirmish
