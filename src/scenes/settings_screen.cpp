#include "scenes/settings_screen.h"

#include <memory>

#include "app/settings_btn.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "scenes/hud_layout.h"
#include "scenes/settings_panel.h"

namespace skirmish {

using namespace hud_style;

void OpenSettingsScreen(const CommandLine&) {
    engine::Scene& scene = engine::Engine::Current().CreateLiveScene("Settings");
    HudLayout ui(scene);
    engine::GameObject* canvas =
        ui.Object("SettingsCanvas", nullptr, kCentre, {0.0f, 0.0f}, kScreen);
    canvas->AddComponent<engine::Canvas>()->referenceHeight = kScreen.y;
    ui.Panel("Backdrop", canvas, kCentre, {0.0f, 0.0f}, kBackdrop, true,
             engine::Color{0.10f, 0.14f, 0.20f, 1.0f})
        ->GetComponent<engine::Image>()
        ->raycastTarget = false;
    // The game's buses as the sound service routes them; the panel turns them up and down.
    std::shared_ptr<engine::AudioMixer> mixer = engine::AudioMixer::Create("GameMixer");
    mixer->AddGroup("Sfx", "SfxVolume");
    mixer->AddGroup("Music", "MusicVolume");
    const SettingsPanel panel = BuildSettingsPanel(ui, canvas, mixer, false);

    const HudIconButton gear = ui.IconButton("SettingsButton", canvas, HudPresentation::Desktop,
                                             {kTopRight, {-70.0f, -60.0f}, 90.0f},
                                             {kTopRight, {-60.0f, -56.0f}, 76.0f}, "settings", "");
    // Unlike the match's HUD icons this one has no key of its own: the focus keys reach it.
    gear.object->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Normal;
    auto* toggle = gear.object->AddComponent<SettingsBtn>();
    toggle->_panel = panel.panel;
    toggle->_btnImage = gear.icon;
    gear.object->GetComponent<engine::Button>()->AddListener(
        [target = engine::Ref<SettingsBtn>(toggle)] {
            if (SettingsBtn* t = target.get()) {
                t->OnSettingsBtn();
            }
        });
    toggle->OnSettingsBtn();  // the screen opens with the panel open
}

}  // namespace skirmish
