#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object_template.h"
#include "platform/physics/physics_layers.h"

namespace skirmish::engine {

class Collider;

// An explosive prop of the kit (a barrel, a bomb). When its hit points run out it detonates,
// once: everything in the radius that it can see takes the blast's damage, falling off
// linearly to nothing at the edge (the player, kit characters, breakable props and other
// explosives, which may go off in turn), bodies are pushed away, and the prop is removed.
//
// The kit knows nothing of the game: the game's own receivers hear every collider the blast
// reached through `blastReached` and deal their damage themselves.
class KitExplosive : public Component {
public:
    // Flying explosives carry this tag: blasts leave them on course.
    static constexpr const char* kUnpushedTag = "missile";

    float hitPoints = 50.0f;
    float explosionDamage = 200.0f;  // at the centre
    float radius = 6.0f;             // metres
    float blastForce = 10.0f;        // impulse per unit of mass at the centre
    float upwardsModifier = 1.0f;    // lift given to pushed bodies
    std::uint32_t blastMask = LayerMask::kEverything;
    ObjectTemplate explosion;  // the effect created where it went off

    // Every collider the blast reached, in query order, before its damage is dealt.
    Event<Collider&> blastReached;
    Event<> detonated;  // once, after the blast

    bool hasDetonated() const { return detonated_; }

    // Takes `amount` hit points and detonates when they run out. Amounts that are not positive
    // and hits after the detonation are ignored.
    void ApplyDamage(float amount);

private:
    void Detonate();

    bool detonated_ = false;
};

}  // namespace skirmish::engine
