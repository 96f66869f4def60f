#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ai/ai_state_machine.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class LineRenderer;
class Text;
}  // namespace engine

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

// The killer's side of the death: over the shoulder of a killer standing at `killer` (its feet),
// on the line from it to the body and looking past it at the body, so the picture is what the
// killer had in front of it when it fired. `killerForward` decides only for a killer standing on
// the body.
KillCamPose KillerViewPose(glm::vec3 killer, glm::vec3 killerForward, glm::vec3 body);

// The outline of a sight cone on the ground: from `apex` out along the left edge to `radius`,
// round the arc in `arcSteps` steps to the right edge and back to `apex`. `fullAngle` is the
// cone's whole width in degrees; the forward direction is taken level.
std::vector<glm::vec3> SightConeOutline(glm::vec3 apex, glm::vec3 forward, float radius,
                                        float fullAngle, int arcSteps);

// What the killer was doing, in the words of its state machine's last switch:
// "chase -> attack: target seen within attack range (18.0 vs 30.0)".
std::string KillerDoing(const AiStateMachine::Switch& last);

// The death camera. For the first seconds of a death by a bot it shows the killer's side (its
// view, its sight cone drawn on the ground and what it was doing); then, or at once when the
// player skips it (a key, a click or the controller), it turns to the view from behind the body
// that keeps the killer in the picture. A killer that is gone, or respawned elsewhere, ends its
// side at once. The camera only moves its own object and draws: a headless match plays the same
// with or without it.
class KillCam : public engine::Component {
public:
    static constexpr float kKillerViewSeconds = 3.0f;
    // A fire button still held down from the fight must not skip the view the moment it opens.
    static constexpr float kSkipAfterSeconds = 0.4f;

    engine::Ref<engine::GameObject> body;         // the player's object
    engine::Ref<engine::GameObject> killer;       // empty for a death from nobody
    engine::Ref<engine::LineRenderer> sightCone;  // hidden outside the killer's view
    engine::Ref<engine::GameObject> captionBox;   // the HUD's line of what the killer was doing
    engine::Ref<engine::Text> caption;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool showsKillerView() const { return killerView_; }
    const std::string& killerDoing() const { return doing_; }
    // Ends the killer's view early; the view from behind the body follows.
    void Skip();

private:
    void Place();
    void PlaceOnKillersSide(const engine::GameObject& bot);
    void ShowKillerView(bool shown);
    bool SkipAsked() const;

    bool killerView_ = false;
    float shownFor_ = 0.0f;
    glm::vec3 killerAt_{0.0f};  // where the killer stood last frame
    std::string doing_;
};

}  // namespace skirmish
