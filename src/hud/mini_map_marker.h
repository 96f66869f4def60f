#pragma once

#include <cstdint>
#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class SpriteRenderer;
}

// A combatant's mark on the mini-map: a flat picture in its colour, lying face up high above its
// owner (the object this marker's object hangs under), on the layer only the map's camera draws.
// High above every roof, it shows on the map wherever its owner stands, and the player's own
// camera, which leaves that layer out, never sees it. Hiding the marker's object takes the
// combatant off the map (a dead bot's).
class MiniMapMarker : public engine::Component {
public:
    // The layer of the markers' pictures: the map camera draws it, every other camera leaves it
    // out (see WithoutMapMarkers).
    static constexpr int kLayer = 8;
    // Height of the pictures above the ground, in metres: over the tallest roof of every map and
    // below the map camera.
    static constexpr float kAltitude = 20.0f;

    std::string sprite = "map_marker";
    engine::Color color = engine::colors::white;
    float size = 3.5f;  // metres across on the map
    // Turned with the owner's heading, as the player's own arrow is; a round dot need not be.
    bool showsHeading = false;

    void Awake() override;
    void LateUpdate() override;

    const engine::SpriteRenderer* picture() const { return picture_.get(); }

private:
    engine::Ref<engine::SpriteRenderer> picture_;
};

// `mask` without the markers' layer: the culling mask of a camera that shows the world as the
// player sees it.
constexpr std::uint32_t WithoutMapMarkers(std::uint32_t mask = 0xFFFFFFFFu) {
    return mask & ~(1u << MiniMapMarker::kLayer);
}

}  // namespace skirmish
