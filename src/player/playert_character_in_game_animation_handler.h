#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "player/character_anim_type.h"

namespace skirmish {

// Shows the player's own character from outside when the player dies and when the match ends:
// a camera rig films the fall, another the victory or defeat pose. The character display
// (_PDM) is shown, hidden and placed here; its pose is announced through `poseChanged`, which
// the display follows.
class PlayertCharacterInGameAnimationHandler : public engine::Component {
public:
    static constexpr float kDeathSequenceSeconds = 4.9f;

    engine::Ref<engine::GameObject> _deathAnimationCam;
    engine::Ref<engine::GameObject> _finalAnimationCam;
    engine::Ref<engine::GameObject> _playerCam;
    engine::Ref<engine::GameObject> _PDM;  // the character display's object

    engine::Event<characterAnimType> poseChanged;
    characterAnimType pose() const { return pose_; }

    void OnEnable() override;
    void OnDisable() override;

    // Starts the death sequence (the player's first-person component calls it).
    void OnDeath();
    // The player is back in play (a respawn): the first-person view returns at once, even when
    // the respawn came sooner than the death film's end (zombie mode's is shorter).
    void EndDeathView();
    // The hub's game-over listener: the final pose replaces whatever was showing.
    void OnGameOver(bool win);

private:
    engine::Routine DeathSequence();
    void ShowDisplay(characterAnimType pose, float height);

    characterAnimType pose_ = characterAnimType::Idle;
    engine::RoutineHandle death_;
    engine::Subscription gameOverSub_;
    engine::Subscription controlsSub_;
};

}  // namespace skirmish
