#include "platform/kit/kit_mouse_look.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/kit_input_names.h"

namespace skirmish::engine {

void KitMouseLook::Start() {
    // Take the view the object was placed with.
    yaw_ = transform().eulerAngles().y;
    if (GameObject* pivotObject = cameraPivot.get()) {
        Transform* pivot = &pivotObject->transform();
        float p = pivot->localEulerAngles().x;
        pitch_ = p > 180.0f ? p - 360.0f : p;
    }
}

void KitMouseLook::Update() {
    if (!readInput) {
        return;
    }
    Look({TouchInput::GetAxis(kit_input::kLookX), TouchInput::GetAxis(kit_input::kLookY)});
}

void KitMouseLook::Look(const glm::vec2& input) {
    // The body may have been turned by someone else (a spawn facing the centre): follow it.
    yaw_ = transform().eulerAngles().y;
    const float before = pitch_;
    const float yawTurn = input.x * degreesPerUnit();
    yaw_ = std::fmod(yaw_ + yawTurn, 360.0f);
    // Positive input looks up, and a positive pitch tips the view down.
    pitch_ = std::clamp(pitch_ - input.y * degreesPerUnit(), minimumPitch, maximumPitch);
    lastTurn_ = {yawTurn, pitch_ - before};
    Apply();
}

void KitMouseLook::SetView(float yawDegrees, float pitchDegrees) {
    yaw_ = yawDegrees;
    pitch_ = std::clamp(pitchDegrees, minimumPitch, maximumPitch);
    Apply();
}

void KitMouseLook::Apply() {
    transform().SetRotation(EulerToQuat(glm::vec3(0.0f, yaw_, 0.0f)));
    if (GameObject* pivot = cameraPivot.get()) {
        pivot->transform().SetLocalRotation(EulerToQuat(glm::vec3(pitch_, 0.0f, 0.0f)));
    }
}

}  // namespace skirmish::engine
