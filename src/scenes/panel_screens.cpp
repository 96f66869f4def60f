#include "scenes/panel_screens.h"

#include "data/asset_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/modal_panel.h"
#include "platform/ui/rect.h"
#include "progress/edit_profile_system.h"
#include "progress/show_basic_info.h"
#include "scenes/device_status_strip.h"
#include "scenes/hud_layout.h"
#include "scenes/profile_panel.h"
#include "scenes/statistics_panel.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

constexpr engine::Color kBackground{0.07f, 0.09f, 0.13f, 1.0f};

// A screen canvas whose widgets are all wired before any of them wakes: the root stays inactive
// while it is built, so each component first reads the store with its references in place.
struct Screen {
    engine::Scene& scene;
    GameObject* canvas;
    GameObject* backdrop;
};

Screen BeginScreen(const char* name) {
    engine::Scene& scene = engine::Engine::Current().CreateLiveScene(name);
    GameObject* canvas = scene.CreateObject(std::string(name) + "Canvas");
    canvas->SetActive(false);
    auto* rect = canvas->AddComponent<engine::UiRect>();
    rect->size = kScreen;
    canvas->AddComponent<engine::Canvas>()->referenceHeight = kScreen.y;
    HudLayout ui(scene);
    GameObject* backdrop =
        ui.Panel("Backdrop", canvas, kCentre, {0.0f, 0.0f}, kBackdrop, true, kBackground);
    return {scene, canvas, backdrop};
}

// The screen under a panel: what stays when the panel is closed, the button that opens it again,
// and a lock that keeps all of it from taking clicks or the focus while the panel is up.
GameObject* Home(HudLayout& ui, Screen& screen, const char* label, GameObject*& opener) {
    GameObject* home = ui.Object("Home", screen.canvas, kCentre, {0.0f, 0.0f}, kScreen);
    opener = ui.Button("Open", home, kBottom, {0.0f, 48.0f}, label, nullptr, {360.0f, 72.0f});
    return home;
}

void Lock(GameObject* home, GameObject* panel) {
    auto* modal = home->AddComponent<engine::ModalPanel>();
    modal->panel = panel;
    modal->behind = home->AddComponent<engine::CanvasGroup>();
}

void OpensOnClick(GameObject* button, GameObject* panel) {
    button->GetComponent<engine::Button>()->AddListener([panel] { panel->SetActive(true); });
}

}  // namespace

void OpenProfileScreen(const CommandLine&) {
    Screen screen = BeginScreen("Profile");
    HudLayout ui(screen.scene);
    const PlayerDataAsset pd = data::AssetRegistry::Current().Get<playerData>();
    GameObject* opener = nullptr;
    GameObject* home = Home(ui, screen, "EDIT PROFILE", opener);
    showBasicInfo* card = BuildProfileCard(screen.scene, home, pd, nullptr);
    EditProfileSystem* editor = BuildProfilePanel(screen.scene, screen.canvas, pd);
    GameObject* panel = &editor->gameObject();
    OpensOnClick(&card->gameObject(), panel);
    OpensOnClick(opener, panel);
    Lock(home, panel);
    ShowSavedProfileOn(*card, *editor);
    panel->SetActive(true);
    screen.canvas->SetActive(true);
}

void OpenStatisticsScreen(const CommandLine&) {
    Screen screen = BeginScreen("Statistics");
    HudLayout ui(screen.scene);
    GameObject* opener = nullptr;
    GameObject* home = Home(ui, screen, "STATISTICS", opener);
    GameObject* panel = BuildStatisticsPanel(screen.scene, screen.canvas);
    OpensOnClick(opener, panel);
    Lock(home, panel);
    panel->SetActive(true);
    screen.canvas->SetActive(true);
}

void OpenDeviceScreen(const CommandLine&) {
    Screen screen = BeginScreen("Device");
    HudLayout ui(screen.scene);
    ui.Text("Title", screen.backdrop, kCentre, {0.0f, 60.0f}, {1200.0f, 80.0f}, "DEVICE STATUS", 56,
            engine::Text::Align::Center, true);
    ui.Text("Note", screen.backdrop, kCentre, {0.0f, -20.0f}, {1400.0f, 50.0f},
            "Battery, network and memory, as the menus show them (top right)", 30)
        ->color = engine::Color{0.75f, 0.78f, 0.85f, 1.0f};
    BuildDeviceStatusStrip(screen.scene, screen.canvas);
    screen.canvas->SetActive(true);
}

}  // namespace skirmish
