/*
 * Start finds the light and draws its place on the noise; Update then overwrites the light's
 * intensity every frame, so a value set elsewhere does not last.
 */
#include "props/lightflicker.h"

#include <algorithm>

#include <stb/stb_perlin.h>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/scene_draw/light.h"

namespace skirmish {

float Lightflicker::Intensity(float minIntensity, float maxIntensity, float track, float time) {
    const float noise = stb_perlin_noise3(track, time, 0.0f, 0, 0, 0);
    // Noise of 0.2 becomes 0.6, which between 0.5 and 2.5 gives 1.7. The clamp keeps the result
    // within the bounds.
    const float t = std::clamp(noise * 0.5f + 0.5f, 0.0f, 1.0f);
    return minIntensity + (maxIntensity - minIntensity) * t;
}

void Lightflicker::Start() {
    if (!mylight) {
        mylight = gameObject().GetComponent<engine::Light>();
    }
    randomintensity = engine::CosmeticRandom::Range(0.0f, 6.0f);
}

void Lightflicker::Update() {
    if (engine::Light* light = mylight.get()) {
        light->intensity = Intensity(minFlickerIntensity, maxFlickerIntensity, randomintensity,
                                     engine::Time::time());
    }
}

}  // namespace skirmish
