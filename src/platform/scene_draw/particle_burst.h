#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace skirmish::engine {

// A short spray of glowing specks: a muzzle flash, a bullet impact, an explosion. The specks fly
// from the object's position, mostly along its forward axis (`spread` 0) or in every direction
// (`spread` 1), shrink and fade over `duration` seconds of game time, and fall under `gravity`.
// Their paths are worked out from the time since Play, so nothing is stored per speck; the
// scatter comes from a hash of the burst, not the game's random generator, so effects never
// change how a match plays out.
class ParticleBurst : public Component {
public:
    int count = 12;
    float duration = 0.25f;  // seconds
    float speed = 4.0f;      // metres per second, each speck between 50% and 100% of it
    float spread = 0.35f;    // 0 a jet along forward .. 1 a sphere
    float gravity = 0.0f;    // metres per second squared, downwards
    float startSize = 0.10f;
    float endSize = 0.02f;
    Color startColor{1.0f, 0.85f, 0.4f, 1.0f};
    Color endColor{1.0f, 0.3f, 0.1f, 0.0f};
    bool playOnEnable = true;
    bool deactivateWhenDone = false;  // hands a pooled effect back when it is over

    void Play();
    bool isPlaying() const { return playing_; }
    float age() const { return age_; }

    struct Speck {
        glm::vec3 position;
        float size;
        Color color;
    };
    // Where the specks are now; empty when the burst is not playing.
    std::vector<Speck> Specks() const;

    void OnEnable() override;
    void Update() override;

private:
    bool playing_ = false;
    float age_ = 0.0f;
    glm::vec3 origin_{0.0f};
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
    std::uint32_t seed_ = 0;
    std::uint32_t plays_ = 0;
};

}  // namespace skirmish::engine
