#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Camera;
}  // namespace engine

// Shows the map camera's picture in this widget: while the widget is shown, the camera draws into
// the widget's rectangle of the screen, `viewSize` metres of the map from its bottom edge to its
// top, and the widget's own picture (a frame) lies over it. Where two maps show one camera (the
// small map and the open big one), the one made later, drawn over the other, decides; while no
// map showing the camera is shown (the HUD hidden for strike targeting), the camera is off.
class MiniMap : public engine::Component {
public:
    engine::Ref<engine::Camera> _cam;
    float viewSize = 60.0f;  // metres

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Aim();
};

}  // namespace skirmish
