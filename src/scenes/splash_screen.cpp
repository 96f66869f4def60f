/*
 * Lays out the title screen on a single canvas and puts the Loading and Splash components on the
 * canvas object itself. Loading is added first because both the loading panel and Splash are
 * handed it.
 */
#include "scenes/game_sounds_object.h"
#include "scenes/splash_screen.h"

#include "app/loading.h"
#include "app/splash.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scenes/menu_widgets.h"

namespace skirmish {

using namespace hud_style;

void BuildSplashScene(engine::Scene& scene) {
    // The menus' sound service: made by the first menu scene, it lives on with its music.
    AddGameSounds(scene, /*ismenu=*/true, /*destroyOther=*/false);
    HudLayout ui(scene);
    engine::GameObject* back = MenuCanvas(ui, "SplashCanvas");
    // The band is 190 high around y = 20, so it spans -75 to 115 and holds both the title (-10 to
    // 100) and the tagline (-60 to -20).
    ui.Panel("Band", back, kCentre, {0.0f, 20.0f}, {menu_style::kBackdrop.x, 190.0f}, true,
             menu_style::kBand);
    ui.Text("Title", back, kCentre, {0.0f, 45.0f}, {1000.0f, 110.0f}, "SKIRMISH", 96,
            engine::Text::Align::Center, true)
        ->color = kGold;
    MenuLabel(ui, "Tagline", back, kCentre, {0.0f, -40.0f}, {1000.0f, 40.0f},
              "ONE PLAYER  -  NINE SOLDIERS  -  NO MERCY", 26, engine::Text::Align::Center,
              menu_style::kMuted);
    auto* loading = back->AddComponent<Loading>();
    MenuLoadingPanel(ui, back, *loading);
    auto* splash = back->AddComponent<Splash>();
    splash->_loading = loading;
}

}  // namespace skirmish
