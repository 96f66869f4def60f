/*
 * Drives the alpha of one picture from routines that advance by frame time. FadeNow captures the
 * picture's colour, activates its object and starts the routine for the mode. The routines write
 * alpha through SetAlpha, which keeps the captured colour, and the two that end clear also
 * deactivate the object.
 */
#include "app/fade_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace skirmish {

namespace {

constexpr float kFadeDelay = 0.1f;

}  // namespace

void FadeManager::Start() {
    // FadeNow calls Start too, so the flag keeps the first captured colour however often this
    // runs.
    if (fadeImage && !colorCaptured_) {
        _color = fadeImage->color;
        colorCaptured_ = true;
    }
}

void FadeManager::FadeNow(float fadetime, int mode) {
    if (!fadeImage) {
        engine::Log::Warning("FadeManager on '" + gameObject().name() +
                             "': fadeImage is not assigned; no fade");
        return;
    }
    // A fade asked for before the first frame still fades in the picture's own colour.
    Start();
    fadeImage->gameObject().SetActive(true);
    if (mode == kFadeIn) {
        StartRoutine(FadeIn(fadetime));
    } else if (mode == kFadeOutThenIn) {
        StartRoutine(FadeOutThenIn(fadetime));
    } else {
        StartRoutine(FadeOut(fadetime));
    }
}

void FadeManager::SetAlpha(float alpha) {
    if (fadeImage) {
        engine::Color c = _color;
        c.a = std::clamp(alpha, 0.0f, 1.0f);
        fadeImage->color = c;
    }
}

engine::Routine FadeManager::FadeIn(float length) {
    co_await engine::WaitForSeconds(kFadeDelay);
    float t = 0.0f;
    while (t < length) {
        t += engine::Time::deltaTime();
        // The last step can overshoot: length 1 and t 1.02 give -0.02, which SetAlpha clamps to 0.
        SetAlpha(1.0f - t / length);
        co_await engine::WaitForNextFrame();
    }
    if (fadeImage) {
        fadeImage->gameObject().SetActive(false);
    }
}

engine::Routine FadeManager::FadeOut(float length) {
    // The object is already active, so without this the picture would show at its old alpha during
    // the delay.
    SetAlpha(0.0f);
    co_await engine::WaitForSeconds(kFadeDelay);
    float t = 0.0f;
    while (t < length) {
        t += engine::Time::deltaTime();
        SetAlpha(t / length);
        co_await engine::WaitForNextFrame();
    }
}

// Darkens over the length; the way back only covers what the last frame overshot, so the
// screen clears at the end of the next frame.
engine::Routine FadeManager::FadeOutThenIn(float length) {
    float t = 0.0f;
    while (t < length) {
        t += engine::Time::deltaTime();
        SetAlpha(t / length);
        co_await engine::WaitForNextFrame();
    }
    while (t > length) {
        t -= engine::Time::deltaTime();
        // With length 1, t 1.02 and a 0.03 s frame, t drops to 0.99 and alpha to 0.01.
        SetAlpha((length - t) / length);
        co_await engine::WaitForNextFrame();
    }
    co_await engine::WaitForEndOfFrame();
    if (fadeImage) {
        fadeImage->gameObject().SetActive(false);
    }
}

}  // namespace skirmish
