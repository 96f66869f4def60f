/*
 * Shows the fair play settings rows on a bare scene of their own. Opening it registers the builder
 * under a scene number and then requests an asynchronous load of that number, so registration has
 * to come first.
 */
#include "scenes/fair_play_screen.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "scenes/fair_play_settings_rows.h"
#include "scenes/hud_layout.h"

namespace skirmish {

namespace {

using namespace hud_style;

// Outside the scene chain's numbers (the splash to the last map's match).
constexpr int kFairPlayScene = 100;
constexpr engine::Color kBackground{0.07f, 0.09f, 0.13f, 1.0f};

void BuildFairPlayScreen(engine::Scene& scene) {
    HudLayout ui(scene);
    engine::GameObject* canvas = ui.Object("Canvas", nullptr, kCentre, {0.0f, 0.0f}, kScreen);
    canvas->AddComponent<engine::Canvas>()->referenceHeight = kScreen.y;
    engine::GameObject* back =
        ui.Panel("Backdrop", canvas, kCentre, {0.0f, 0.0f}, kBackdrop, true, kBackground);
    ui.Text("Title", back, kTop, {0.0f, -90.0f}, {1200.0f, 80.0f}, "FAIR PLAY", 56);
    // The rows are placed from this plate's top left corner. The last button's middle is 290 down
    // and it is 76 high, so it ends at 328 of the 360.
    engine::GameObject* rows =
        ui.Panel("Rows", back, kCentre, {0.0f, 0.0f}, {1040.0f, 360.0f}, true, kPanel, kRounded);
    BuildFairPlaySettingsRows(ui, rows);
}

}  // namespace

void OpenFairPlayScreen(const CommandLine& /*options*/) {
    engine::Engine& engine = engine::Engine::Current();
    engine.RegisterScene(kFairPlayScene, "FairPlay", &BuildFairPlayScreen);
    engine.LoadSceneAsync(kFairPlayScene);
}

}  // namespace skirmish
