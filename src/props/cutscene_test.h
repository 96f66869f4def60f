#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
class Animator;
}
class FadeManager;
class GameStarter;

// The scripted intro of a campaign or zombie level: the screen fades in, the skip button shows
// after four seconds, the view dips to black and back, the door swings open, the player's
// character readies its weapon, and the match starts (at the end, or at once on a skip).
//
// Timeline from the first frame, with d = max(_waitTime - 5, 0): fade in at 0, skip button at
// 4, dip at 4 + d, door at 5.5 + d, "Ready" at 6.5 + d, the match at 11.5 + d. A skip ends the
// start sequence at once but lets the routine run on: the door and the character still move
// at their times, so a skip never leaves the set half-arranged.
class CutsceneTest : public engine::Component {
public:
    static constexpr float kSkipButtonAfter = 4.0f;

    engine::Ref<engine::Animator> _leftdoor;   // has the trigger "Open"
    engine::Ref<engine::Animator> _rightdoor;  // not driven: the right leaf stays shut
    float _waitTime = 5.0f;
    engine::Ref<FadeManager> _levelFade;
    engine::Ref<engine::GameObject> _skipBtn;
    bool skipped = false;
    // The character display: its current model is the first active child with an animator,
    // whose controller has the trigger "Ready".
    engine::Ref<engine::GameObject> _PDM;
    engine::Ref<GameStarter> _GM;

    void Start() override;
    // While the skip button is up, the cursor is free and shown so that a person can click it
    // (the match's own lock takes it back once the button goes).
    void LateUpdate() override;

    // The skip button's action, and the intro's own end: fades out and starts the match. A
    // second call changes nothing more than the first.
    void SkipBtn();

private:
    engine::Routine Intro();
    void Fade(float seconds, int mode);

    bool cursorFreed_ = false;
};

// The model a character display shows now (its first active child with an Animator), or null.
engine::Animator* CurrentDisplayModel(engine::GameObject& display);

}  // namespace skirmish
