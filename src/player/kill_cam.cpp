#include "player/kill_cam.h"

#include <algorithm>
#include <cmath>

#include "ai/field_of_view.h"
#include "ai/npc_soldier.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"
#include "platform/scene_draw/line_renderer.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {
constexpr float kBehind = 3.0f;     // metres behind the body, away from the killer
constexpr float kAbove = 2.5f;      // metres above the body's feet
constexpr float kChest = 1.2f;      // where on the killer the view aims
constexpr float kNearest = 1.0f;    // a killer closer than this is not worth turning to
constexpr float kPivot = 1.5f;      // the view swings round the body's chest
constexpr float kClearance = 0.3f;  // the camera's room, so its near plane stays out of walls
// Over the killer's shoulder: behind its head, a little above and to its right.
constexpr float kEye = 1.6f;
constexpr float kShoulderBack = 1.8f;
constexpr float kShoulderUp = 0.7f;
constexpr float kShoulderRight = 0.6f;
constexpr float kConeLift = 0.08f;  // the cone's outline just above the ground, never under it
constexpr int kConeSteps = 16;
// Farther than a bot runs in a frame: a killer that moved this much was respawned elsewhere,
// and the view must not jump across the map after it.
constexpr float kTeleport = 5.0f;

// The camera at `wanted`, or, when the map stands between it and `pivot`, just in front of
// the map: a body against a wall is filmed from inside the room, never from within the wall.
glm::vec3 PulledInFrontOfWalls(glm::vec3 pivot, glm::vec3 wanted) {
    const glm::vec3 offset = wanted - pivot;
    const float length = glm::length(offset);
    if (length < 1e-4f) {
        return wanted;
    }
    const glm::vec3 direction = offset / length;
    const auto hit = engine::Physics::SphereCast(pivot, kClearance * 0.5f, direction, length,
                                                 engine::LayerMask::Layer(engine::layers::kProps),
                                                 engine::QueryTriggerInteraction::Ignore);
    if (!hit) {
        return wanted;
    }
    return pivot + direction * std::max(0.0f, hit->distance - kClearance * 0.5f);
}

}  // namespace

KillCamPose KillCamPoseFor(glm::vec3 body, const glm::vec3* killer, glm::vec3 bodyForward) {
    glm::vec3 away(-bodyForward.x, 0.0f, -bodyForward.z);
    if (killer != nullptr) {
        const glm::vec3 to(killer->x - body.x, 0.0f, killer->z - body.z);
        if (glm::length(to) >= kNearest) {
            const glm::vec3 back = -glm::normalize(to);
            return {body + back * kBehind + glm::vec3(0.0f, kAbove, 0.0f),
                    *killer + glm::vec3(0.0f, kChest, 0.0f)};
        }
    }
    if (glm::dot(away, away) < 1e-6f) {
        away = glm::vec3(0.0f, 0.0f, -1.0f);
    }
    away = glm::normalize(away);
    return {body + away * kBehind + glm::vec3(0.0f, kAbove + 0.8f, 0.0f),
            body + glm::vec3(0.0f, 0.3f, 0.0f)};
}

KillCamPose KillerViewPose(glm::vec3 killer, glm::vec3 killerForward, glm::vec3 body) {
    // Along the line of the shot, not the way the killer faces now: a killer turning to its next
    // target must not swing the victim out of the picture.
    glm::vec3 ahead(body.x - killer.x, 0.0f, body.z - killer.z);
    if (glm::dot(ahead, ahead) < kNearest * kNearest) {
        ahead = glm::vec3(killerForward.x, 0.0f, killerForward.z);
    }
    if (glm::dot(ahead, ahead) < 1e-6f) {
        ahead = glm::vec3(0.0f, 0.0f, 1.0f);
    }
    ahead = glm::normalize(ahead);
    // The engine looks along +Z with +X to its right.
    const glm::vec3 right(ahead.z, 0.0f, -ahead.x);
    const glm::vec3 eye = killer + glm::vec3(0.0f, kEye, 0.0f);
    return {
        eye - ahead * kShoulderBack + glm::vec3(0.0f, kShoulderUp, 0.0f) + right * kShoulderRight,
        body + glm::vec3(0.0f, 0.5f, 0.0f)};
}

std::vector<glm::vec3> SightConeOutline(glm::vec3 apex, glm::vec3 forward, float radius,
                                        float fullAngle, int arcSteps) {
    const float heading = std::atan2(forward.x, forward.z);
    const float half = glm::radians(std::clamp(fullAngle, 0.0f, 360.0f)) * 0.5f;
    const int steps = std::max(1, arcSteps);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(steps) + 3);
    points.push_back(apex);
    for (int i = 0; i <= steps; ++i) {
        const float a = heading - half + 2.0f * half * static_cast<float>(i) / steps;
        points.push_back(apex + radius * glm::vec3(std::sin(a), 0.0f, std::cos(a)));
    }
    points.push_back(apex);
    return points;
}

std::string KillerDoing(const AiStateMachine::Switch& last) {
    const std::string from = last.fromNone ? "spawn" : FsmStateName(last.from);
    return from + " -> " + FsmStateName(last.to) + ": " + last.why.Text();
}

void KillCam::OnEnable() {
    shownFor_ = 0.0f;
    doing_.clear();
    const engine::GameObject* k = killer.get();
    const NPCSoldier* bot = k ? k->GetComponent<NPCSoldier>() : nullptr;
    // Read at the moment of the death: a moment later the bot has already turned away from a
    // target that is no longer valid.
    if (bot != nullptr && bot->_FSM) {
        doing_ = KillerDoing(bot->_FSM->lastSwitch());
    }
    ShowKillerView(bot != nullptr);
    if (bot != nullptr) {
        killerAt_ = k->transform().position();
    }
    Place();
}

void KillCam::OnDisable() {
    ShowKillerView(false);
}

void KillCam::Skip() {
    ShowKillerView(false);
}

bool KillCam::SkipAsked() const {
    if (engine::TouchInput::GetButtonDown("Fire1") || engine::TouchInput::GetButtonDown("Jump") ||
        engine::TouchInput::GetButtonDown("Submit")) {
        return true;
    }
    // On a phone, a tap anywhere.
    for (int i = 0; i < engine::TouchInput::touchCount(); ++i) {
        if (engine::TouchInput::GetTouch(i).phase == engine::TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

void KillCam::LateUpdate() {
    if (killerView_) {
        shownFor_ += engine::Time::deltaTime();
        const engine::GameObject* k = killer.get();
        bool killerGone = k == nullptr || !k->activeInHierarchy();
        if (!killerGone) {
            const glm::vec3 at = k->transform().position();
            killerGone = glm::distance(at, killerAt_) > kTeleport;
            killerAt_ = at;
        }
        if (killerGone || shownFor_ >= kKillerViewSeconds ||
            (shownFor_ >= kSkipAfterSeconds && SkipAsked())) {
            ShowKillerView(false);
        }
    }
    Place();
}

void KillCam::ShowKillerView(bool shown) {
    killerView_ = shown;
    if (engine::LineRenderer* cone = sightCone.get()) {
        cone->SetEnabled(shown);
    }
    if (engine::GameObject* box = captionBox.get()) {
        box->SetActive(shown && !doing_.empty());
    }
    if (engine::Text* text = caption.get()) {
        text->text = shown ? doing_ : std::string();
    }
}

void KillCam::PlaceOnKillersSide(const engine::GameObject& bot) {
    const engine::GameObject* b = body.get();
    const glm::vec3 at = bot.transform().position();
    const glm::vec3 forward = bot.transform().forward();
    const glm::vec3 feet = b ? b->transform().position() : at + forward * 5.0f;
    const KillCamPose pose = KillerViewPose(at, forward, feet);
    transform().SetPosition(PulledInFrontOfWalls(at + glm::vec3(0.0f, kEye, 0.0f), pose.position));
    transform().LookAt(pose.target);
    if (engine::LineRenderer* cone = sightCone.get()) {
        const NPCSoldier* soldier = bot.GetComponent<NPCSoldier>();
        const FieldOfView* fov = soldier ? soldier->_Fov.get() : nullptr;
        const float radius = fov ? fov->viewRadius : 20.0f;
        const float angle = fov ? fov->viewAngle : 120.0f;
        cone->SetPositions(SightConeOutline(at + glm::vec3(0.0f, kConeLift, 0.0f), forward, radius,
                                            angle, kConeSteps));
    }
}

void KillCam::Place() {
    const engine::GameObject* k = killer.get();
    if (killerView_ && k != nullptr) {
        PlaceOnKillersSide(*k);
        return;
    }
    const engine::GameObject* b = body.get();
    if (b == nullptr) {
        return;
    }
    const glm::vec3 at = k ? k->transform().position() : glm::vec3(0.0f);
    const glm::vec3 feet = b->transform().position();
    const KillCamPose pose = KillCamPoseFor(feet, k ? &at : nullptr, b->transform().forward());
    transform().SetPosition(
        PulledInFrontOfWalls(feet + glm::vec3(0.0f, kPivot, 0.0f), pose.position));
    transform().LookAt(pose.target);
}

}  // namespace skirmish
