#include "hud/hud_button_shortcut.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "platform/ui/widgets.h"

namespace skirmish {

std::string HudButtonShortcut::StreakName(int slot) {
    return "Streak" + std::to_string(slot + 1);
}

HudButtonShortcut* HudButtonShortcut::Add(engine::GameObject& object, std::string inputName) {
    engine::TouchInput::RegisterButton(inputName);
    auto* shortcut = object.AddComponent<HudButtonShortcut>();
    shortcut->inputButton = std::move(inputName);
    return shortcut;
}

void HudButtonShortcut::Awake() {
    if (!button) {
        button = gameObject().GetComponent<engine::Button>();
    }
    if (!inputButton.empty()) {
        engine::TouchInput::RegisterButton(inputButton);
    }
}

void HudButtonShortcut::Update() {
    if (inputButton.empty()) {
        return;
    }
    if (engine::TouchInput::GetButtonDown(inputButton)) {
        if (engine::Button* target = button.get()) {
            target->Click();
        }
    }
}

}  // namespace skirmish
