/*
 * Keeps a bot's floating bar turned to the camera and in step with its health. Start records the
 * camera and the hit points that count as full, FixedUpdate does the turning, and UpdateUI sets
 * visibility and fill from the health component.
 */
#include "ai/k_enemy_health_bar.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "combat/k_health.h"
#include "match/app_controller.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/presentation.h"
#include "platform/ui/widgets.h"

namespace skirmish {

void K_EnemyHealthBar::Start() {
    if (engine::Camera* camera = engine::Camera::main()) {
        target = &camera->gameObject();
    }
    if (cd) {
        totalHealth = cd->_hitPoints;
    }
}

void K_EnemyHealthBar::FixedUpdate() {
    // Only a drawn bar needs to face the camera; an unwatched one turns from where it was.
    if (!target || !engine().Facility<engine::Presentation>().watched()) {
        return;
    }
    glm::vec3 to = target->transform().position() - transform().position();
    // Dropping the height keeps the bar upright: it turns about the vertical axis only. A camera
    // straight above then leaves no direction, hence the early return.
    to.y = 0.0f;
    if (glm::dot(to, to) < 1e-8f) {
        return;
    }
    const glm::quat look = glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0.0f, 1.0f, 0.0f));
    // At a fixed step of 0.02 s this is 0.04, so each step closes 4% of the remaining angle.
    const float t =
        std::clamp(2.0f * static_cast<float>(engine().time().fixedDeltaTime), 0.0f, 1.0f);
    transform().SetRotation(glm::slerp(transform().rotation(), look, t));
}

void K_EnemyHealthBar::UpdateUI() {
    if (!cd) {
        return;
    }
    auto show = [](const engine::Ref<engine::GameObject>& object, bool shown) {
        if (object) {
            object->SetActive(shown);
        }
    };
    if (cd->isdead) {
        show(healthBarObject, false);
        show(_NameBar, false);
    } else {
        // Nothing here hides the bar again while the bot lives, so once shown it stays up until
        // death, even if health returns to full.
        if (totalHealth > cd->_hitPoints) {
            show(healthBarObject, true);  // the bar shows only once the bot has been hurt
        }
        show(_NameBar, IsMultiplayerMode(AppController::SelectedMode));
    }
    // A zero total would divide by zero, so the fill is then left as it was.
    if (_healthBar && totalHealth > 0.0f) {
        _healthBar->SetFillAmount(cd->_hitPoints / totalHealth);
    }
}

}  // namespace skirmish
