#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

// The automatic-fire toggle. Every match starts with automatic fire on; the toggle flips the
// hub's flag and shows which way it stands.
class AutoFireBtn : public engine::Component {
public:
    engine::Ref<engine::GameObject> OnImage;
    engine::Ref<engine::GameObject> OffImage;

    void Start() override;
    void ToggleAutoFire();

private:
    void Redraw(bool on);
};

}  // namespace skirmish
