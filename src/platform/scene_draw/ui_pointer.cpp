#include "platform/scene_draw/ui_pointer.h"

#include "platform/core/engine.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {

Button* ButtonAt(Engine& engine, glm::ivec2 screenSize, glm::vec2 point) {
    Button* hit = nullptr;
    // Objects draw in the order they were made within a canvas, so the last hit is on top.
    for (Button* button : engine.FindObjectsOfType<Button>()) {
        if (!button->IsInteractable() || EffectiveAlpha(*button) <= 0.0f) {
            continue;
        }
        const auto rect = ScreenRectOf(*button, screenSize);
        if (rect && point.x >= rect->x && point.x <= rect->z && point.y >= rect->y &&
            point.y <= rect->w) {
            hit = button;
        }
    }
    return hit;
}

bool ClickAt(Engine& engine, glm::ivec2 screenSize, glm::vec2 point) {
    Button* button = ButtonAt(engine, screenSize, point);
    return button != nullptr && button->Click();
}

}  // namespace skirmish::engine
