/*
 * Switches the map camera on and off with the widget and fits its viewport to the widget's screen
 * rectangle. Showing aims at once; later frames aim again only while the presentation is watched.
 */
#include "hud/mini_map.h"

#include <algorithm>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/presentation.h"
#include "platform/core/screen.h"
#include "platform/scene_draw/ui_draw.h"

namespace skirmish {

void MiniMap::OnEnable() {
    if (engine::Camera* camera = _cam.get()) {
        camera->SetEnabled(true);
        Aim();
    }
}

void MiniMap::OnDisable() {
    engine::Camera* camera = _cam.get();
    if (camera == nullptr) {
        return;
    }
    for (const MiniMap* other : engine().FindObjectsOfType<MiniMap>()) {
        if (other != this && other->_cam.get() == camera && other->isActiveAndEnabled()) {
            return;  // still shown by the other map
        }
    }
    camera->SetEnabled(false);
}

void MiniMap::LateUpdate() {
    if (engine().Facility<engine::Presentation>().watched()) {
        Aim();
    }
}

void MiniMap::Aim() {
    engine::Camera* camera = _cam.get();
    if (camera == nullptr) {
        return;
    }
    const glm::vec2 screen = engine::Screen::size();
    const std::optional<glm::vec4> where = engine::ScreenRectOf(*this, glm::ivec2(screen));
    if (!where) {
        return;  // not on a screen canvas: nowhere to draw
    }
    // The viewport is given in shares of the screen: a widget from 960 to 1440 on a screen 1920
    // wide gives a min of 0.5 and a size of 0.25.
    const glm::vec2 min = glm::vec2(where->x, where->y) / screen;
    const glm::vec2 size = glm::vec2(where->z - where->x, where->w - where->y) / screen;
    camera->rect = {min, size};
    // The orthographic size is half the height shown, so a viewSize of 60 gives 30; the floor of 1
    // keeps it above zero.
    camera->orthographicSize = std::max(viewSize, 1.0f) * 0.5f;
}

}  // namespace skirmish
