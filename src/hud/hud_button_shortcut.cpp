/*
 * Update polls the named input button and the keyboard key, and either one clicks the target
 * button once, even if both go down in the same frame. An empty name or key is not polled.
 */
#include "hud/hud_button_shortcut.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "platform/ui/widgets.h"

namespace skirmish {

std::string HudButtonShortcut::StreakName(int slot) {
    return "Streak" + std::to_string(slot + 1);
}

std::string HudButtonShortcut::StreakKey(int slot) {
    // Slots 0, 1 and 2 give "3", "4" and "5"; another slot gives an empty string, which Update
    // takes as no key.
    return slot >= 0 && slot < 3 ? std::to_string(slot + 3) : std::string();
}

HudButtonShortcut* HudButtonShortcut::Add(engine::GameObject& object, std::string inputName,
                                          std::string key) {
    // Registered here because the component's inputButton is still empty while AddComponent runs;
    // Awake covers components whose name was filled in beforehand. The name is also moved from two
    // lines down, so it has to be used first.
    engine::TouchInput::RegisterButton(inputName);
    auto* shortcut = object.AddComponent<HudButtonShortcut>();
    shortcut->inputButton = std::move(inputName);
    shortcut->key = std::move(key);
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
    const bool pressed = (!inputButton.empty() && engine::TouchInput::GetButtonDown(inputButton)) ||
                         (!key.empty() && engine::TouchInput::GetKeyDown(key));
    if (pressed) {
        if (engine::Button* target = button.get()) {
            target->Click();
        }
    }
}

}  // namespace skirmish
