#pragma once

#include "app/loading.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace skirmish {

// The first scene: the game's title for a moment, then the main menu through the loading bar.
class Splash : public engine::Component {
public:
    float waitTime = 1.0f;  // seconds the title is shown
    engine::Ref<Loading> _loading;

    void Start() override;

private:
    engine::Routine ShowThenLeave();
};

}  // namespace skirmish
