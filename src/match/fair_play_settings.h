#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Text;
}

// The settings rows of the bots' difficulty, its adaptive rule and the colour-blind team colours:
// each press changes its stored key (saved off the frame) and every row shows the value it now
// holds. The adaptive row's note says which level the rule has reached.
class FairPlaySettings : public engine::Component {
public:
    engine::Ref<engine::Text> difficultyValue;  // "EASY", "NORMAL" or "HARD"
    engine::Ref<engine::Text> adaptiveValue;    // "ON" or "OFF"
    engine::Ref<engine::Text> adaptiveNote;     // "bots now: hard (adaptive)"
    engine::Ref<engine::Text> colourBlindValue;

    void OnEnable() override;

    // Easy, normal, hard, then easy again.
    void NextDifficulty();
    void ToggleAdaptive();
    void ToggleColourBlind();
    // Shows the stored values.
    void Refresh();
};

}  // namespace skirmish
