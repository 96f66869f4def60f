#include "hud/world_label_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "combat/k_health.h"
#include "platform/core/camera.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/presentation.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {

struct KeepClear {
    std::vector<engine::Ref<engine::Component>> plates;
};
using Plates = engine::ClassWide<WorldLabelFit, KeepClear>;

bool OnAPlate(glm::vec2 pixel) {
    const glm::ivec2 screen(engine::Screen::width(), engine::Screen::height());
    for (const engine::Ref<engine::Component>& plate : Plates::values().plates) {
        const engine::Component* widget = plate.get();
        if (widget == nullptr || !widget->gameObject().activeInHierarchy()) {
            continue;
        }
        if (const auto rect = engine::ScreenRectOf(*widget, screen)) {
            if (pixel.x >= rect->x && pixel.x <= rect->z && pixel.y >= rect->y &&
                pixel.y <= rect->w) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

float LabelScaleFor(float distance, float fieldOfView, float worldHeight, float minFraction,
                    float maxFraction) {
    if (distance <= 0.0f || worldHeight <= 0.0f) {
        return 1.0f;
    }
    // The screen's height spans 2 d tan(fov / 2) metres at distance d.
    const float span = 2.0f * distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    const float fraction = worldHeight / span;
    return std::clamp(fraction, minFraction, maxFraction) / fraction;
}

void WorldLabelFit::KeepClearOf(engine::Component& plate) {
    Plates::values().plates.emplace_back(&plate);
}

void WorldLabelFit::LateUpdate() {
    if (!engine().Facility<engine::Presentation>().watched()) {
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const glm::vec3 at = transform().position();
    const float distance = glm::length(at - camera->transform().position());
    const float scale =
        LabelScaleFor(distance, camera->fieldOfView, worldHeight, minScreenHeight, maxScreenHeight);
    transform().SetLocalScale(glm::vec3(scale));

    const glm::vec2 screen = engine::Screen::size();
    const glm::vec3 view = camera->WorldToViewportPoint(at, screen.x / screen.y);
    const bool dead = health && health->isdead;
    shown_ = !dead && view.z > 0.0f && !OnAPlate(glm::vec2(view) * screen);
    for (const engine::Ref<engine::CanvasGroup>& group : groups) {
        if (engine::CanvasGroup* g = group.get()) {
            g->alpha = shown_ ? 1.0f : 0.0f;
        }
    }
}

}  // namespace skirmish
