/*
 * Keeps world labels readable: LateUpdate rescales a label to hold its screen height within
 * limits, works out its screen rectangle, and hides it through its canvas groups if its soldier is
 * dead, it is behind the camera, or a registered plate or nearer label overlaps it. The labels
 * share the plates and two lists of shown labels. Each adds itself to the current list but tests
 * against the previous one, so the order in which labels update does not decide who gives way.
 */
#include "hud/world_label_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

#include "combat/k_health.h"
#include "platform/core/camera.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/presentation.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {

// A label seen in a frame: where, and how far from the camera.
struct Placed {
    const WorldLabelFit* label = nullptr;
    glm::vec4 rect{0.0f};
    float distance = 0.0f;
};

struct LabelsOfTheEngine {
    std::vector<engine::Ref<engine::Component>> plates;
    std::int64_t frame = -1;
    std::vector<Placed> thisFrame;
    std::vector<Placed> lastFrame;  // what this frame's labels give way to
};
using Labels = engine::ClassWide<WorldLabelFit, LabelsOfTheEngine>;

bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    // x and y hold the low corner, z and w the high one. The comparisons are strict, so rectangles
    // that merely touch do not overlap.
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

bool OnAPlate(const glm::vec4& label) {
    const glm::ivec2 screen(engine::Screen::width(), engine::Screen::height());
    for (const engine::Ref<engine::Component>& plate : Labels::values().plates) {
        const engine::Component* widget = plate.get();
        // A null or inactive plate blocks nothing.
        if (widget == nullptr || !widget->gameObject().activeInHierarchy()) {
            continue;
        }
        if (const auto rect = engine::ScreenRectOf(*widget, screen);
            rect && Overlap(label, *rect)) {
            return true;
        }
    }
    return false;
}

// A nearer soldier's label, shown in the frame before, already stands where this one would.
bool BehindANearerLabel(const WorldLabelFit& self, const glm::vec4& rect, float distance) {
    for (const Placed& other : Labels::values().lastFrame) {
        // At equal distance the address breaks the tie, so two overlapping labels do not both give
        // way.
        const bool nearer =
            other.distance < distance || (other.distance == distance && other.label < &self);
        // A label's own entry must be skipped: after moving away from the camera it would find its
        // old, nearer self and hide.
        if (other.label != &self && nearer && Overlap(rect, other.rect)) {
            return true;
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
    // At distance 10 with a 90-degree view the span is 20, so a height of 1 fills 0.05 of the
    // screen; a minimum of 0.1 gives scale 2.
    return std::clamp(fraction, minFraction, maxFraction) / fraction;
}

void WorldLabelFit::KeepClearOf(engine::Component& plate) {
    Labels::values().plates.emplace_back(&plate);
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

    LabelsOfTheEngine& labels = Labels::values();
    // The first label to update in a frame rotates the lists; the rest find the number already
    // current.
    if (labels.frame != engine::Time::frameCount()) {
        labels.frame = engine::Time::frameCount();
        labels.lastFrame.swap(labels.thisFrame);
        labels.thisFrame.clear();
    }
    const glm::vec2 screen = engine::Screen::size();
    const glm::vec3 view = camera->WorldToViewportPoint(at, screen.x / screen.y);
    const bool dead = health && health->isdead;
    // Behind the camera the rectangle stays empty, which also makes shown_ false below.
    rect_.reset();
    if (view.z > 0.0f) {
        // The label stands on its anchor: its bar at the bottom, its marker at the top.
        const float tall = worldHeight * scale /
                           (2.0f * distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f)) *
                           screen.y;
        const glm::vec2 foot = glm::vec2(view) * screen;
        const float halfWide = 0.5f * tall * widthToHeight;
        rect_ = glm::vec4(foot.x - halfWide, foot.y, foot.x + halfWide, foot.y + tall);
    }
    shown_ = !dead && rect_ && !OnAPlate(*rect_) && !BehindANearerLabel(*this, *rect_, distance);
    if (shown_) {
        // Only shown labels are recorded, so a hidden one does not push others away in the next
        // frame.
        labels.thisFrame.push_back({this, *rect_, distance});
    }
    for (const engine::Ref<engine::CanvasGroup>& group : groups) {
        if (engine::CanvasGroup* g = group.get()) {
            g->alpha = shown_ ? 1.0f : 0.0f;
        }
    }
}

}  // namespace skirmish
