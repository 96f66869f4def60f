/*
 * Recomputes the group's interactable flag on every Update from whether a panel is active,
 * overwriting values set elsewhere.
 */
#include "platform/ui/modal_panel.h"

#include "platform/core/game_object.h"

namespace skirmish::engine {

void ModalPanel::Update() {
    if (!behind) {
        return;
    }
    bool up = panel && panel->activeInHierarchy();
    for (const Ref<GameObject>& other : panels) {
        up = up || (other && other->activeInHierarchy());
    }
    behind->interactable = !up;
}

}  // namespace skirmish::engine
