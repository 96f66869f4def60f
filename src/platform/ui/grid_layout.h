#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace skirmish::engine {

// Lays its active children (with a UiRect) out in rows of `columns` cells from the top left,
// each cell `cell` reference pixels with `spacing` between: a grid of tiles (levels, items) that
// are made at run time and cannot be placed one by one by their builder.
class GridLayout : public Component {
public:
    int columns = 5;
    glm::vec2 cell{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};

    void LateUpdate() override { Arrange(); }
    void Arrange();
};

}  // namespace skirmish::engine
