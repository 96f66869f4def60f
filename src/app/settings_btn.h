#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The button that opens and closes the settings panel; it shows a close picture while the panel
// is open.
class SettingsBtn : public engine::Component {
public:
    engine::Ref<engine::GameObject> _panel;
    std::string _closeBtnSprite = "close";
    std::string _settingBtnSprite = "settings";
    engine::Ref<engine::Image> _btnImage;
    bool isPanelActive = false;

    void OnSettingsBtn();
};

}  // namespace skirmish
