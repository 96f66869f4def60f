#pragma once

#include "platform/core/component.h"

namespace skirmish {

// A probe left in scenes while tuning grenade reach: every frame it sweeps a sphere forward
// from its object and ignores what it meets. It changes nothing in the scene.
class TestSpehere : public engine::Component {
public:
    float radius = 0.5f;
    float maxDistance = 10.0f;

    void Update() override;
};

}  // namespace skirmish
