/*
 * Flips the open flag, then brings the panel and the button picture into line with it; either may
 * be unset without stopping the flip.
 */
#include "app/settings_btn.h"

#include "platform/core/game_object.h"
#include "platform/ui/widgets.h"

namespace skirmish {

void SettingsBtn::OnSettingsBtn() {
    isPanelActive = !isPanelActive;
    if (engine::GameObject* panel = _panel.get()) {
        panel->SetActive(isPanelActive);
    }
    if (engine::Image* image = _btnImage.get()) {
        image->sprite = isPanelActive ? _closeBtnSprite : _settingBtnSprite;
    }
}

}  // namespace skirmish
