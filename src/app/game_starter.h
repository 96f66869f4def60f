#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace engine {
class AudioSource;
}

// The start of every match: an intro camera, the mode's name typed out letter by letter, an
// eight-second countdown, and then the match itself (the player's camera, the mode's score box
// and UiManager::StartGame). Runs before its first frame; DeactiveMissionDialog ends it early.
class GameStarter : public engine::Component {
public:
    // Seconds per typed letter, and the countdown's first number.
    static constexpr float kTypingDelay = 0.03f;
    static constexpr int kCountdownFrom = 8;

    engine::Ref<engine::GameObject> _cutsceneCam;     // campaign and zombie intro rig
    engine::Ref<engine::GameObject> _MpAnimationCam;  // MP intro rig
    engine::Ref<engine::GameObject> _playerCam;
    engine::AudioClipPtr _tick;            // may be absent
    engine::Ref<engine::AudioSource> _ac;  // may be absent; plays _tick
    engine::Ref<engine::GameObject> missionInstructionBox;
    engine::Ref<engine::Text> missionText;
    engine::Ref<engine::Text> objectiveText;  // optional: what wins, under the title
    engine::Ref<engine::GameObject> _startTimerBox;
    engine::Ref<engine::Text> _startTimerText;
    engine::Ref<engine::GameObject> _PDM;           // the player's character shown during the intro
    engine::Ref<engine::GameObject> _animationCam;  // the rig chosen at start
    // A campaign or zombie intro that ends the sequence itself (on its last step or a skip):
    // the title and countdown run as ever, but the match waits for DeactiveMissionDialog.
    bool waitsForCutscene = false;

    void Start() override;

    // Ends the start sequence at once and starts the match (the intro's end, a cutscene skip).
    void DeactiveMissionDialog();

    // "0" followed by the number: 8 shows "08".
    static std::string CountdownText(int c);

private:
    engine::Routine StartSequence();
    bool started_ = false;  // the match was started; a second end changes nothing
};

}  // namespace skirmish
