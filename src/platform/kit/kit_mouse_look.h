#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

class GameObject;

// Turns the player with the look input: "Mouse X" turns the body about the vertical, "Mouse Y"
// tips the camera up and down within the pitch limits. One unit of look input turns the view
// by sensitivity × kDegreesPerUnit degrees; the input is a per-frame movement (a drag or a
// mouse step), so the turn does not scale with the frame time. Disabling the component (the
// HUD turning the controls off) freezes the view.
class KitMouseLook : public Component {
public:
    static constexpr float kDegreesPerUnit = 4.0f;

    float sensitivity = 0.5f;
    float minimumPitch = -80.0f;  // degrees; negative looks up
    float maximumPitch = 80.0f;
    bool readInput = true;
    Ref<GameObject> cameraPivot;  // the camera's object: it takes the pitch

    void Update() override;

    // Turns by this much look input (as one frame of it).
    void Look(const glm::vec2& input);
    // Degrees of turn that one unit of input gives now.
    float degreesPerUnit() const { return sensitivity * kDegreesPerUnit; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // How far the view turned in the last Look (degrees, x yaw, y pitch).
    glm::vec2 lastTurn() const { return lastTurn_; }
    // Points the view: yaw about the vertical, pitch positive down.
    void SetView(float yawDegrees, float pitchDegrees);

    void Start() override;

private:
    void Apply();

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    glm::vec2 lastTurn_{0.0f};
};

}  // namespace skirmish::engine
