#pragma once

#include "data/item_catalogue.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class CharacterSelectionManager;

// One character button: icon (or a swatch of the uniform), name, and a lock while not owned.
class CharacterBtn : public engine::Component {
public:
    engine::Ref<engine::Image> _avatarImg;
    engine::Ref<engine::Image> _bgImg;
    engine::Ref<engine::Text> _name;
    int _id = 0;
    engine::Ref<engine::GameObject> _lock;
    const ItemInfo* _item = nullptr;
    const CharacterLook* look = nullptr;
    engine::Ref<engine::Outline> _outline;
    engine::Ref<engine::Image> _mark;  // drawn in the outline's colour beside the label
    engine::Ref<CharacterSelectionManager> _CSM;

    void Awake() override;
    void Start() override;
    void UpdateUI();
    void OnSelectCharacter();
    void SwitchOutline(const engine::Color& color);
};

}  // namespace skirmish
