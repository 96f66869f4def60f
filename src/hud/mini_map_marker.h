#pragma once

#include <cstdint>
#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace skirmish {

// A combatant's dot on the mini-map: its sprite and colour. The mini-map draws every active
// marker; hiding the marker's object takes the combatant off the map.
class MiniMapMarker : public engine::Component {
public:
    std::string sprite = "map_marker";
    engine::Color color = engine::colors::white;

    void Awake() override;

    // Counts the markers ever made in the current engine, so a map can keep its list of
    // markers and search the scene again only when a new one has appeared.
    static std::uint64_t made();
};

}  // namespace skirmish
