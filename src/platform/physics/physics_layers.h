#pragma once

#include <cstdint>
#include <initializer_list>

namespace skirmish::engine {

// Physics layers are the object's layer (0-31). The game's scenes use these three; the rest are
// free for templates to use.
namespace layers {
inline constexpr int kProps = 0;          // map geometry and props
inline constexpr int kIgnoreRaycast = 2;  // left out of the default ray layers
inline constexpr int kPlayer = 11;        // the player's body
inline constexpr int kCharacters = 13;    // bot bodies and other characters
inline constexpr int kCount = 32;
}  // namespace layers

// A layer mask has one bit per layer: bit n selects layer n.
struct LayerMask {
    static constexpr std::uint32_t kNothing = 0u;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    // What a ray or sweep tests when the caller names no layers: all but "ignore raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << layers::kIgnoreRaycast);

    // The bit of one layer; a number outside 0-31 selects nothing.
    static constexpr std::uint32_t Layer(int layer) {
        return layer >= 0 && layer < layers::kCount ? 1u << layer : 0u;
    }
    static constexpr std::uint32_t GetMask(std::initializer_list<int> layerNumbers) {
        std::uint32_t mask = 0;
        for (int layer : layerNumbers) {
            mask |= Layer(layer);
        }
        return mask;
    }
    static constexpr bool Contains(std::uint32_t mask, int layer) {
        return (mask & Layer(layer)) != 0;
    }
};

// Whether a query reports trigger colliders. UseGlobal follows the world's queriesHitTriggers
// setting (on by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// How Rigidbody::AddForce reads its vector: a force (N) or acceleration (m/s^2) acts over the
// next physics step; an impulse (N s) or velocity change (m/s) applies at once. Acceleration and
// velocity change ignore the body's mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace skirmish::engine
