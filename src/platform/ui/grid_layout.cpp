/*
 * Places child rectangles in grid cells by rewriting their anchor, pivot, size and position on
 * every Arrange, so values set on them elsewhere do not last.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect.h"

namespace skirmish::engine {

void GridLayout::Arrange() {
    // At least 1, because the index is divided by it.
    const int perRow = std::max(columns, 1);
    int index = 0;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        UiRect* rect = object.GetComponent<UiRect>();
        if (!object.activeSelf() || !rect) {
            continue;
        }
        // Only placed children advance the index, so hidden ones leave no gap. With 5 columns,
        // index 7 lands in column 2, row 1.
        const int column = index % perRow;
        const int row = index / perRow;
        rect->anchor = {0.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        rect->size = cell;
        rect->anchoredPosition = {static_cast<float>(column) * (cell.x + spacing.x),
                                  -static_cast<float>(row) * (cell.y + spacing.y)};
        ++index;
    }
}

}  // namespace skirmish::engine
