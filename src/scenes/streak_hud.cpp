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
#include "hud/use_med_kit_btn.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_layers.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {

using engine::GameObject;
using glm::vec2;

constexpr vec2 kTopLeft{0.0f, 1.0f};
constexpr vec2 kTop{0.5f, 1.0f};
constexpr vec2 kRight{1.0f, 0.5f};
constexpr vec2 kCentre{0.5f, 0.5f};
constexpr engine::Color kButton{0.15f, 0.2f, 0.3f, 0.85f};
constexpr engine::Color kFill{1.0f, 0.8f, 0.2f, 0.9f};

GameObject* Widget(engine::Scene& scene, const std::string& name, GameObject& parent, vec2 anchor,
                   vec2 position, vec2 size) {
    GameObject* object = scene.CreateObject(name, &parent.transform());
    auto* rect = object->AddComponent<engine::UiRect>();
    rect->anchor = anchor;
    rect->anchoredPosition = position;
    rect->size = size;
    return object;
}

engine::Image* Picture(GameObject& object, const std::string& sprite, engine::Color color) {
    auto* image = object.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

// A button on `object` whose clicks run `action` for as long as the button lives.
void BindClick(GameObject& object, std::function<void()> action) {
    auto* button = object.GetComponent<engine::Button>();
    if (button == nullptr) {
        button = object.AddComponent<engine::Button>();
    }
    button->AddListener(std::move(action));
}

engine::Text* Label(engine::Scene& scene, const std::string& name, GameObject& parent,
                    vec2 position, vec2 size, int fontSize) {
    auto* text = Widget(scene, name, parent, kCentre, position, size)->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::Text::Align::Center;
    return text;
}

void BuildCompass(engine::Scene& scene, GameObject& root, GameObject& player, StreakHud& hud) {
    GameObject* strip = Widget(scene, "Compass", root, kTop, {0.0f, -40.0f}, {600.0f, 40.0f});
    hud.compass = strip->AddComponent<Compass>();
    hud.compass->CompassImage = Picture(*strip, "compass_strip", engine::colors::white);
    hud.compass->Player = &player;
    hud.compass->CompassDirectionText =
        Label(scene, "Heading", *strip, {0.0f, -40.0f}, {120.0f, 36.0f}, 28);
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

    GameObject* frame =
        Widget(scene, "MiniMap", root, kTopLeft, {170.0f, -170.0f}, {320.0f, 320.0f});
    Picture(*frame, "minimap_frame", engine::Color{1.0f, 1.0f, 1.0f, 0.6f});
    hud.miniMap = frame;
    hud.miniMapBlips = frame->AddComponent<MiniMap>();
    hud.miniMapBlips->_cam = hud.miniMapCamera;

    // The enlarged map: its own panel, with a pointer that follows presses on it.
    GameObject* big = Widget(scene, "BigMap", root, kCentre, {0.0f, 0.0f}, {1150.0f, 860.0f});
    Picture(*big, "bigmap_frame", engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    GameObject* pointer =
        Widget(scene, "MapPointer", *big, {0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    Picture(*pointer, "map_pointer", engine::colors::white);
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
    GameObject* close =
        Widget(scene, "CloseBigMap", *big, {1.0f, 1.0f}, {-40.0f, -40.0f}, {60.0f, 60.0f});
    Picture(*close, "close", kButton);
    BindClick(*close, [bigRef, smallRef] {
        if (bigRef && smallRef) {
            bigRef->SetActive(false);
            smallRef->SetActive(true);
        }
    });
}

void BuildButtons(engine::Scene& scene, GameObject& root, engine::Text* grenadeCount,
                  StreakHud& hud) {
    GameObject* medikit =
        Widget(scene, "MedikitButton", root, {1.0f, 0.0f}, {-720.0f, 120.0f}, {130.0f, 130.0f});
    Picture(*medikit, "medikit", kButton);
    hud.medikit = medikit->AddComponent<UseMedKitBtn>();
    GameObject* fill =
        Widget(scene, "MedikitFill", *medikit, kCentre, {0.0f, 0.0f}, {130.0f, 130.0f});
    hud.medikit->fillBar = Picture(*fill, "medikit_fill", kFill);
    hud.medikit->healthitsText =
        Label(scene, "MedikitCount", *medikit, {45.0f, 45.0f}, {60.0f, 36.0f}, 26);
    engine::Ref<UseMedKitBtn> kit(hud.medikit);
    BindClick(*medikit, [kit] {
        if (kit) {
            kit->UseHealthKit();
        }
    });
    HudButtonShortcut::Add(*medikit, HudButtonShortcut::kMedikit);

    if (grenadeCount != nullptr) {
        hud.grenades = grenadeCount->gameObject().AddComponent<grenadeBtnUi>();
        hud.grenades->_t = grenadeCount;
    }

    GameObject* toggle =
        Widget(scene, "AutoFireButton", root, {1.0f, 0.0f}, {-880.0f, 120.0f}, {130.0f, 130.0f});
    Picture(*toggle, "autofire", kButton);
    hud.autoFire = toggle->AddComponent<AutoFireBtn>();
    GameObject* on = Widget(scene, "AutoFireOn", *toggle, kCentre, {0.0f, 0.0f}, {90.0f, 90.0f});
    Picture(*on, "autofire_on", engine::Color{0.3f, 0.9f, 0.3f, 1.0f});
    GameObject* off = Widget(scene, "AutoFireOff", *toggle, kCentre, {0.0f, 0.0f}, {90.0f, 90.0f});
    Picture(*off, "autofire_off", engine::Color{0.9f, 0.3f, 0.3f, 1.0f});
    hud.autoFire->OnImage = on;
    hud.autoFire->OffImage = off;
    engine::Ref<AutoFireBtn> autoFire(hud.autoFire);
    BindClick(*toggle, [autoFire] {
        if (autoFire) {
            autoFire->ToggleAutoFire();
        }
    });
    HudButtonShortcut::Add(*toggle, HudButtonShortcut::kAutoFire);
}

void BuildStreakButtons(engine::Scene& scene, GameObject& root, ScoreStreakManager& streaks,
                        StreakHud& hud) {
    for (int i = 0; i < 4; ++i) {
        const auto type = static_cast<ScoreStreakType>(i);
        const std::string name = ScoreStreakTypeName(type);
        GameObject* object =
            Widget(scene, "Streak_" + name, root, kRight,
                   {-80.0f, 270.0f - 130.0f * static_cast<float>(i)}, {110.0f, 110.0f});
        Picture(*object, "streak_" + name, kButton);
        auto* button = object->AddComponent<ScoreStreakBtn>();
        button->myType = type;
        button->maxScore = kStreakThresholds[static_cast<std::size_t>(i)];
        GameObject* fill = Widget(scene, "Fill", *object, kCentre, {0.0f, 0.0f}, {110.0f, 110.0f});
        button->Fillbar = Picture(*fill, "streak_fill", kFill);
        engine::Ref<ScoreStreakBtn> ref(button);
        BindClick(*object, [ref] {
            if (ref) {
                ref->UseScoreStreak();
            }
        });
        HudButtonShortcut::Add(*object, HudButtonShortcut::StreakName(i));
        streaks.scorestreaks.push_back(button);
        hud.streaks[static_cast<std::size_t>(i)] = button;
    }
}

}  // namespace

StreakHud BuildStreakHud(engine::Scene& scene, engine::GameObject& canvas,
                         ScoreStreakManager& streaks, engine::GameObject& player,
                         engine::Text* grenadeCount) {
    StreakHud hud;
    hud.root = Widget(scene, "StreakHud", canvas, kCentre, {0.0f, 0.0f}, {1920.0f, 1080.0f});
    BuildCompass(scene, *hud.root, player, hud);
    BuildMiniMap(scene, *hud.root, player, hud);
    BuildButtons(scene, *hud.root, grenadeCount, hud);
    BuildStreakButtons(scene, *hud.root, streaks, hud);
    return hud;
}

}  // namespace skirmish
