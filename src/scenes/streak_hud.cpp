#include "scenes/streak_hud.h"

#include <functional>
#include <string>
#include <utility>

#include "combat/score_streak_btn.h"
#include "combat/score_streak_manager.h"
#include "combat/score_streak_type.h"
#include "hud/auto_fire_btn.h"
#include "hud/big_mini_map.h"
#include "hud/compass.h"
#include "hud/grenade_btn_ui.h"
#include "hud/hud_button_shortcut.h"
#include "hud/mini_map.h"
#include "hud/mini_map_camera.h"
#include "hud/mini_map_marker.h"
#include "hud/player_health_display.h"
#include "hud/use_med_kit_btn.h"
#include "hud/world_label_fit.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/kit/first_person_player.h"
#include "platform/physics/physics_layers.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "scenes/hud_layout.h"

namespace skirmish {

namespace {

using engine::GameObject;
using glm::vec2;

// The big map's close button: a darker square than the HUD's buttons, over the map's picture.
constexpr engine::Color kCloseButton{0.15f, 0.2f, 0.3f, 0.85f};

// A button on `object` whose clicks run `action` for as long as the button lives.
void BindClick(GameObject& object, std::function<void()> action) {
    auto* button = object.GetComponent<engine::Button>();
    if (button == nullptr) {
        button = object.AddComponent<engine::Button>();
    }
    button->AddListener(std::move(action));
}

// The compass along the top edge, its heading on a badge over the strip's middle.
void BuildCompass(engine::Scene& scene, GameObject& root, GameObject& player, StreakHud& hud) {
    HudLayout ui(scene);
    engine::Image* stripImage = ui.Picture("Compass", &root, hud_style::kTop, {0.0f, -30.0f},
                                           {560.0f, 40.0f}, "compass_strip");
    GameObject* strip = &stripImage->gameObject();
    hud.compass = strip->AddComponent<Compass>();
    hud.compass->CompassImage = stripImage;
    hud.compass->CompassImage->raycastTarget = false;
    hud.compass->Player = &player;
    GameObject* badge = ui.Panel("HeadingBadge", strip, hud_style::kCentre, {0.0f, 0.0f},
                                 {84.0f, 40.0f}, true, hud_style::kPanel, hud_style::kRounded);
    hud.compass->CompassDirectionText =
        ui.Text("Heading", badge, hud_style::kCentre, {0.0f, 0.0f}, {84.0f, 40.0f}, {}, 26);
}

// The player's hit points in the bottom-left corner: a cross, a bar coloured by how much is
// left, and the number.
void BuildHealth(engine::Scene& scene, GameObject& root, GameObject& player, StreakHud& hud) {
    HudLayout ui(scene);
    GameObject* panel = ui.Panel("PlayerHealth", &root, hud_style::kBottomLeft, {250.0f, 62.0f},
                                 {440.0f, 64.0f}, true, hud_style::kPanel, hud_style::kRounded);
    ui.Picture("Cross", panel, hud_style::kLeft, {34.0f, 0.0f}, {40.0f, 40.0f}, "health_icon");
    ui.Picture("Track", panel, hud_style::kLeft, {214.0f, 0.0f}, {300.0f, 28.0f}, "health_bar",
               engine::Color{0.25f, 0.25f, 0.28f, 0.9f});
    hud.health = panel->AddComponent<PlayerHealthDisplay>();
    hud.health->_player = player.GetComponent<engine::FirstPersonPlayer>();
    hud.health->fillBar =
        ui.Picture("Bar", panel, hud_style::kLeft, {214.0f, 0.0f}, {300.0f, 28.0f}, "health_bar");
    hud.health->valueText = ui.Text("Value", panel, hud_style::kRight, {-38.0f, 0.0f},
                                    {70.0f, 48.0f}, "0", 32, engine::Text::Align::Center, true);
}

void BuildMiniMap(engine::Scene& scene, GameObject& root, GameObject& player, StreakHud& hud) {
    // The camera draws into whichever map widget shows it (MiniMap), looking down on the map and
    // the combatants' markers: never the bots' bodies, their labels or the player's weapon.
    GameObject* cameraObject = scene.CreateObject("MiniMapCamera");
    hud.miniMapCamera = cameraObject->AddComponent<engine::Camera>();
    const std::uint32_t normal =
        engine::LayerMask::GetMask({engine::layers::kProps, MiniMapMarker::kLayer});
    hud.miniMapCamera->cullingMask = normal;
    hud.miniMapFollow = cameraObject->AddComponent<MiniMapCamera>();
    hud.miniMapFollow->target = &player;
    // The player's own arrow at the map's centre, pointing where the player looks.
    auto* arrow =
        scene.CreateObject("MapMarker", &player.transform())->AddComponent<MiniMapMarker>();
    arrow->sprite = "map_arrow";
    arrow->size = 5.0f;
    arrow->showsHeading = true;

    HudLayout ui(scene);
    GameObject* frame =
        &ui.Picture("MiniMap", &root, hud_style::kTopLeft, {170.0f, -170.0f}, {320.0f, 320.0f},
                    "minimap_frame", engine::Color{1.0f, 1.0f, 1.0f, 0.6f})
             ->gameObject();
    hud.miniMap = frame;
    hud.miniMapBlips = frame->AddComponent<MiniMap>();
    hud.miniMapBlips->_cam = hud.miniMapCamera;

    // The enlarged map: its own panel, with a pointer that follows presses on it.
    GameObject* big =
        &ui.Picture("BigMap", &root, hud_style::kCentre, {0.0f, 0.0f}, {1150.0f, 860.0f},
                    "bigmap_frame", engine::Color{0.0f, 0.0f, 0.0f, 0.6f})
             ->gameObject();
    GameObject* pointer = &ui.Picture("MapPointer", big, hud_style::kBottomLeft, {0.0f, 0.0f},
                                      {40.0f, 40.0f}, "map_pointer")
                               ->gameObject();
    big->SetActive(false);
    auto* bigView = big->AddComponent<MiniMap>();
    bigView->_cam = hud.miniMapCamera;
    bigView->viewSize = 140.0f;  // the whole playing area around the player
    hud.bigMap = big->AddComponent<BigMiniMap>();
    hud.bigMap->normalcull = normal;
    hud.bigMap->bigcull = normal;
    hud.bigMap->_cam = hud.miniMapCamera;
    hud.bigMap->_pointer = pointer->GetComponent<engine::UiRect>();

    // The big map takes the small one's place while it is open.
    engine::Ref<GameObject> bigRef(big);
    engine::Ref<GameObject> smallRef(frame);
    engine::Ref<BigMiniMap> map(hud.bigMap);
    BindClick(*frame, [bigRef, smallRef] {
        if (bigRef && smallRef) {
            bigRef->SetActive(true);
            smallRef->SetActive(false);
        }
    });
    BindClick(*big, [map] {
        if (map) {
            map->OnPressed();
        }
    });
    GameObject* close = &ui.Picture("CloseBigMap", big, hud_style::kTopRight, {-40.0f, -40.0f},
                                    {60.0f, 60.0f}, "close", kCloseButton)
                             ->gameObject();
    BindClick(*close, [bigRef, smallRef] {
        if (bigRef && smallRef) {
            bigRef->SetActive(false);
            smallRef->SetActive(true);
        }
    });
}

void BuildButtons(engine::Scene& scene, GameObject& root, engine::Text* grenadeCount,
                  HudPresentation presentation, StreakHud& hud) {
    HudLayout ui(scene);
    // The heal's progress runs as a bar along the medikit's foot.
    const HudIconButton medikit = ui.IconButton(
        "MedikitButton", &root, presentation, {hud_style::kBottomRight, {-660.0f, 110.0f}, 110.0f},
        {hud_style::kBottomRight, {-190.0f, 80.0f}, 96.0f}, "medikit", "H");
    hud.medikit = medikit.object->AddComponent<UseMedKitBtn>();
    hud.medikit->fillBar = ui.Picture("MedikitFill", medikit.object, hud_style::kBottom,
                                      {0.0f, 9.0f}, {medikit.size - 16.0f, 10.0f}, "health_bar",
                                      engine::Color{0.3f, 0.9f, 0.4f, 1.0f});
    hud.medikit->fillBar->raycastTarget = false;
    hud.medikit->healthitsText = ui.Count(*medikit.object, medikit.size);
    engine::Ref<UseMedKitBtn> kit(hud.medikit);
    BindClick(*medikit.object, [kit] {
        if (kit) {
            kit->UseHealthKit();
        }
    });
    HudButtonShortcut::Add(*medikit.object, HudButtonShortcut::kMedikit);

    if (grenadeCount != nullptr) {
        hud.grenades = grenadeCount->gameObject().AddComponent<grenadeBtnUi>();
        hud.grenades->_t = grenadeCount;
    }

    const HudIconButton toggle = ui.IconButton("AutoFireButton", &root, presentation,
                                               {hud_style::kBottomRight, {-800.0f, 110.0f}, 110.0f},
                                               {hud_style::kBottomRight, {-300.0f, 80.0f}, 96.0f},
                                               "autofire", HudButtonShortcut::kAutoFireKey);
    hud.autoFire = toggle.object->AddComponent<AutoFireBtn>();
    // A lamp under the icon says whether the gun fires by itself.
    for (const bool on : {true, false}) {
        GameObject* lamp =
            ui.Panel(on ? "AutoFireOn" : "AutoFireOff", toggle.object, hud_style::kBottom,
                     {0.0f, 16.0f}, {toggle.size * 0.6f, 24.0f}, true,
                     on ? engine::Color{0.2f, 0.75f, 0.3f, 0.95f}
                        : engine::Color{0.45f, 0.45f, 0.48f, 0.95f},
                     hud_style::kRounded);
        ui.Text("Label", lamp, hud_style::kCentre, {0.0f, 0.0f}, {toggle.size * 0.6f, 24.0f},
                on ? "ON" : "OFF", 17);
        (on ? hud.autoFire->OnImage : hud.autoFire->OffImage) = lamp;
    }
    engine::Ref<AutoFireBtn> autoFire(hud.autoFire);
    BindClick(*toggle.object, [autoFire] {
        if (autoFire) {
            autoFire->ToggleAutoFire();
        }
    });
    HudButtonShortcut::Add(*toggle.object, HudButtonShortcut::kAutoFire,
                           HudButtonShortcut::kAutoFireKey);
}

// The four streak buttons down the left edge under the mini-map, each filling with gold as the
// player's kills earn it; a full one glows gold all over.
void BuildStreakButtons(engine::Scene& scene, GameObject& root, ScoreStreakManager& streaks,
                        HudPresentation presentation, StreakHud& hud) {
    HudLayout ui(scene);
    for (int i = 0; i < 4; ++i) {
        const auto type = static_cast<ScoreStreakType>(i);
        const std::string name = ScoreStreakTypeName(type);
        const std::string key = HudButtonShortcut::StreakKey(i);
        const float y = -400.0f - 104.0f * static_cast<float>(i);
        const HudIconButton made = ui.IconButton(
            "Streak_" + name, &root, presentation, {hud_style::kTopLeft, {70.0f, y}, 92.0f},
            {hud_style::kTopLeft, {70.0f, y}, 92.0f}, "streak_" + name, key, hud_style::kRounded);
        auto* button = made.object->AddComponent<ScoreStreakBtn>();
        button->myType = type;
        button->maxScore = kStreakThresholds[static_cast<std::size_t>(i)];
        button->Fillbar = made.fill;
        engine::Ref<ScoreStreakBtn> ref(button);
        BindClick(*made.object, [ref] {
            if (ref) {
                ref->UseScoreStreak();
            }
        });
        HudButtonShortcut::Add(*made.object, HudButtonShortcut::StreakName(i), key);
        if (auto* rect = made.object->GetComponent<engine::UiRect>()) {
            WorldLabelFit::KeepClearOf(*rect);  // a name over the buttons hides one of them
        }
        streaks.scorestreaks.push_back(button);
        hud.streaks[static_cast<std::size_t>(i)] = button;
    }
}

}  // namespace

StreakHud BuildStreakHud(engine::Scene& scene, engine::GameObject& canvas,
                         ScoreStreakManager& streaks, engine::GameObject& player,
                         engine::Text* grenadeCount, HudPresentation presentation) {
    StreakHud hud;
    // No rectangle of its own: its pieces are anchored to the screen's edges, whatever its shape.
    hud.root = scene.CreateObject("StreakHud", &canvas.transform());
    BuildCompass(scene, *hud.root, player, hud);
    BuildMiniMap(scene, *hud.root, player, hud);
    BuildHealth(scene, *hud.root, player, hud);
    BuildButtons(scene, *hud.root, grenadeCount, presentation, hud);
    BuildStreakButtons(scene, *hud.root, streaks, presentation, hud);
    return hud;
}

}  // namespace skirmish
