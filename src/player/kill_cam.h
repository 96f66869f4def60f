#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

// Where the death view stands and what it looks at.
struct KillCamPose {
    glm::vec3 position{0.0f};
    glm::vec3 target{0.0f};
};

// The death view for a body at `body` (its feet) killed by someone standing at `killer`:
// behind the body and above it, on the far side from the killer, looking at the killer's
// chest, so the fallen body is in the foreground and the killer is in the middle of the
// picture. Without a killer, or one standing on the body, it looks down at the body from
// behind.
KillCamPose KillCamPoseFor(glm::vec3 body, const glm::vec3* killer, glm::vec3 bodyForward);

// Keeps the death camera on the player's killer for the length of the death view, following
// the killer as it moves.
class KillCam : public engine::Component {
public:
    engine::Ref<engine::GameObject> body;    // the player's object
    engine::Ref<engine::GameObject> killer;  // empty for a death from nobody

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place();
};

}  // namespace skirmish
