#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {

// Keeps what lies behind a panel from taking clicks or the focus while the panel is up (the
// editor over the menu's card): `behind` stops being interactable while `panel` is active, and
// takes input again once it is hidden, however it was hidden.
class ModalPanel : public Component {
public:
    Ref<GameObject> panel;
    std::vector<Ref<GameObject>> panels;  // more of them: any one up locks what lies behind
    Ref<CanvasGroup> behind;

    void Update() override;
};

}  // namespace skirmish::engine
