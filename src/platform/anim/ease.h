#pragma once

namespace skirmish::engine {

// Standard easing shapes for UI movement, as functions of progress 0..1 that start at 0 and end
// at 1. The Back shapes overshoot (OutBack passes 1 before settling), which pop-in panels want.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
};

// Progress outside 0..1 is clamped first, so a late frame never pushes a value past its end.
float ApplyEase(Ease ease, float progress);

}  // namespace skirmish::engine
