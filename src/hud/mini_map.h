#pragma once

#include <cstdint>

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

class MiniMapMarker;

namespace engine {
class Camera;
class Image;
}  // namespace engine

// Draws the combatants' markers on a map picture: every frame each active marker the map camera
// sees gets a blip (its sprite and colour) where the camera sees it, laid over this object's
// rectangle; markers out of the camera's view, and hidden ones (a dead bot's), show nothing.
class MiniMap : public engine::Component {
public:
    engine::Ref<engine::Camera> _cam;
    float blipSize = 18.0f;  // reference pixels

    void LateUpdate() override;

    // The blips showing now, in the order the markers were made.
    std::vector<const engine::Image*> shownBlips() const;

private:
    engine::Image* Blip(std::size_t index);

    std::vector<engine::Ref<engine::Image>> blips_;
    // The markers in the scene, inactive ones too, in creation order. Searching every
    // component of the scene each frame cost more than the rest of the HUD, while new markers
    // are rare (one per combatant made), so the list is renewed only when one has been made.
    std::vector<engine::Ref<MiniMapMarker>> markers_;
    std::uint64_t markersSeen_ = ~std::uint64_t{0};
};

}  // namespace skirmish
