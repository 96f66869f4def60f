#pragma once

#include "platform/core/component.h"

namespace skirmish {

// Keeps the cursor hidden and locked to the window for as long as a match runs.
class CursorLockHide : public engine::Component {
public:
    void Start() override;
    void Update() override;
};

}  // namespace skirmish
