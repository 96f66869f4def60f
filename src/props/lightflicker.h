#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Light;
}

// A light that flickers smoothly, as a failing lamp does: every frame its intensity follows
// Perlin noise along game time between the two bounds. Each light draws its own place on the
// noise (randomintensity, 0 to 6) before its first frame, so neighbouring lamps do not pulse in
// step. The draw is cosmetic: a flickering lamp never changes a match.
class Lightflicker : public engine::Component {
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    engine::Ref<engine::Light> mylight;  // the light on this object when not assigned
    float randomintensity = 0.0f;

    void Start() override;
    void Update() override;

    // The intensity at `time` seconds for a light at place `track` on the noise: the noise,
    // brought from about -1..1 into 0..1, between the bounds.
    static float Intensity(float minIntensity, float maxIntensity, float track, float time);
};

}  // namespace skirmish
