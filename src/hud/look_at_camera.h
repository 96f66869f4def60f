#pragma once

#include "platform/core/component.h"

namespace skirmish {

// Keeps a world-space label (a name tag, a health bar) turned to the main camera. It re-aims at
// most once per _hudRefreshRate seconds of real time, so labels stay cheap and keep facing the
// camera while the game is paused.
class LookAtCamera : public engine::Component {
public:
    float _hudRefreshRate = 1.0f;  // seconds of real time between re-aims
    float _timer = 0.0f;           // real time of the next re-aim

    void Update() override;
};

}  // namespace skirmish
