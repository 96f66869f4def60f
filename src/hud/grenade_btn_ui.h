#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Text;
}

// The grenade button's counter: the grenades the player owns.
class grenadeBtnUi : public engine::Component {
public:
    engine::Ref<engine::Text> _t;

    void Start() override { UpdateUI(); }
    void UpdateUI();
};

}  // namespace skirmish
