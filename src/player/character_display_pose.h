#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Animator;
}

class PlayertCharacterInGameAnimationHandler;

// Poses the player's own character, seen from outside when the player dies, in the intro and at
// the end of the match, after the in-game animation handler's pose: falling dead for Death,
// standing at ease with the weapon lowered otherwise, or with it raised to the eye once the
// animator's "Ready" trigger fired (the level intro), until the display is hidden. The handler places the display a set height
// below the player; the body under it is kept standing (or lying) on the ground.
class CharacterDisplayPose : public engine::Component {
public:
    engine::Ref<PlayertCharacterInGameAnimationHandler> _handler;
    engine::Ref<engine::Animator> _animator;  // on the body
    engine::Ref<engine::GameObject> _body;    // child of this object

    void Update() override;
    // Hidden, the body is made ready to stand again (a death shown earlier must not linger).
    void OnDisable() override;

private:
    bool readied_ = false;
};

}  // namespace skirmish
