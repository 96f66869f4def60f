#pragma once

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
};

}  // namespace skirmish
