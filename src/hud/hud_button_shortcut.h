#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// Presses an on-screen button when a named input button or its keyboard key goes down: the
// desktop's keys and the autopilot reach the HUD's medikit, streak and toggle buttons this way,
// through the same click a touch would make (so a hidden or locked button ignores them too).
class HudButtonShortcut : public engine::Component {
public:
    // The input names of the HUD's buttons.
    static constexpr const char* kMedikit = "Medikit";
    static constexpr const char* kAutoFire = "AutoFire";
    // "Streak1" .. "Streak4": turret, air strike, helicopter, nuclear.
    static std::string StreakName(int slot);
    // The keyboard keys of the desktop: 3, 4 and 5 call the three rewards (the nuclear button,
    // which calls nothing, has none); T switches automatic fire.
    static std::string StreakKey(int slot);
    static constexpr const char* kAutoFireKey = "T";

    std::string inputButton;
    std::string key;                     // a keyboard key that presses it too; empty: none
    engine::Ref<engine::Button> button;  // the button on this object, when unset

    // Gives the button on `object` the shortcut `inputName` (and the keyboard key `key`, when
    // given), registering the name with the input so sources may press it from now on.
    static HudButtonShortcut* Add(engine::GameObject& object, std::string inputName,
                                  std::string key = {});

    void Awake() override;
    void Update() override;
};

}  // namespace skirmish
