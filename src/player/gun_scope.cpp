#include "player/gun_scope.h"

#include "platform/kit/first_person_player.h"

namespace skirmish {

void gunScope::Update() {
    engine::GameObject* lens = _lens.get();
    if (!lens) {
        return;
    }
    const engine::FirstPersonPlayer* player = _fpsplayercomponent.get();
    const bool zoomed = player != nullptr && player->isZoomed();
    if (lens->activeSelf() != zoomed) {
        lens->SetActive(zoomed);
    }
}

}  // namespace skirmish
