#include "platform/ui/modal_panel.h"

#include "platform/core/game_object.h"

namespace skirmish::engine {

void ModalPanel::Update() {
    if (behind) {
        behind->interactable = !(panel && panel->activeInHierarchy());
    }
}

}  // namespace skirmish::engine
