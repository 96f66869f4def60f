#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class CanvasGroup;
}

class K_Health;

// Keeps a label hung over a soldier (its name, health bar, team marker) readable: its height on
// the screen stays between minScreenHeight and maxScreenHeight (fractions of the screen's
// height), so a label neither swells over the HUD as its soldier comes close nor shrinks to a
// dot far away. It hides while its soldier is dead, behind the camera, where it would overlap
// one of the HUD plates the match screen keeps clear (KeepClearOf), or where it would overlap
// the label of a soldier nearer the camera: of a bunch of soldiers only the nearest is named,
// rather than all of them in one unreadable smear. The nearer labels are those of the frame
// before, so the order in which labels update does not matter.
class WorldLabelFit : public engine::Component {
public:
    float worldHeight = 0.25f;  // metres the label stands tall at scale 1
    float minScreenHeight = 0.016f;
    float maxScreenHeight = 0.03f;
    float widthToHeight = 1.0f;    // the label's width on the screen, in heights
    engine::Ref<K_Health> health;  // hides the label while it is dead
    std::vector<engine::Ref<engine::CanvasGroup>> groups;  // the label's widgets, shown or hidden

    // A HUD plate world labels stay off: a widget on a screen canvas, honoured while it shows.
    // One list per engine, filled by the match screen as it builds its plates.
    static void KeepClearOf(engine::Component& plate);

    void LateUpdate() override;

    bool shown() const { return shown_; }
    // Where the label was on the screen this frame, in pixels from the bottom left (x0, y0, x1,
    // y1); empty while it is behind the camera.
    const std::optional<glm::vec4>& screenRect() const { return rect_; }

private:
    bool shown_ = true;
    std::optional<glm::vec4> rect_;
};

// The uniform scale that puts a label `worldHeight` metres tall, `distance` metres along the line
// of sight of a camera with a vertical field of view of `fieldOfView` degrees, at a screen height
// (fraction of the screen) between `minFraction` and `maxFraction`; 1 where it already is.
float LabelScaleFor(float distance, float fieldOfView, float worldHeight, float minFraction,
                    float maxFraction);

}  // namespace skirmish
