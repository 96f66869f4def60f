#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace skirmish::engine {

// Where a widget sits on its canvas: anchored to a point of its parent rectangle (0..1 on each
// axis), offset by anchoredPosition in reference pixels, with its own size and pivot.
class UiRect : public Component {
public:
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 size{100.0f, 30.0f};
};

}  // namespace skirmish::engine
