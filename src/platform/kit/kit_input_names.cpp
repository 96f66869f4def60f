/*
 * Registers the kit's five extra buttons with TouchInput by looping over their names.
 */
#include "platform/kit/kit_input_names.h"

#include "platform/input/touch_input.h"

namespace skirmish::engine::kit_input {

void RegisterKitInput() {
    for (const char* button : {kReload, kCrouch, kGrenade, kMedikit, kNextWeapon}) {
        TouchInput::RegisterButton(button);
    }
}

}  // namespace skirmish::engine::kit_input
