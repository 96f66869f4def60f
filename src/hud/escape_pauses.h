#pragma once

#include "platform/core/component.h"

namespace skirmish {

// Esc (or the controller's Start) pauses a running match through its screen controller, as the
// pause button does. Only play sees these keys: once the pause panel is up, the window's focus
// keys have them and Esc presses its RESUME. Lives on a persistent object, so every match the
// window loads (a restart included) answers it.
class EscapePauses : public engine::Component {
public:
    void Update() override;
};

}  // namespace skirmish
