/*
 * Damage and death events from the player set the state here: a flare level, one opacity per
 * bearing and the killer's name. Update fades the levels in unscaled time and hides the death box
 * once the player lives again, and Apply writes the levels to the widgets. Event handlers change
 * the state and not the vignette or arcs directly, so Apply stays the one place that decides how
 * they look.
 */
#include "hud/hurt_feedback.h"

#include <algorithm>
#include <cmath>

#include "ai/k_enemy_weapon.h"
#include "ai/k_enemy_weapon_system.h"
#include "match/k_player_stats.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {
// The vignette stays this strong at zero health, fading in below half health, so a player
// near death knows it without looking at the bar.
constexpr float kLowHealthTint = 0.45f;
constexpr engine::Color kHurtRed{0.75f, 0.02f, 0.02f, 1.0f};
}  // namespace

int BearingSector(glm::vec3 eye, glm::vec3 forward, glm::vec3 source, int bearings) {
    const glm::vec2 ahead(forward.x, forward.z);
    const glm::vec2 to(source.x - eye.x, source.z - eye.z);
    // Squared lengths this small carry no usable direction. A view straight up or down also ends
    // here, since its ground part vanishes.
    if (glm::dot(to, to) < 1e-8f || glm::dot(ahead, ahead) < 1e-8f || bearings <= 0) {
        return -1;
    }
    // The engine looks along +Z with +X to its right: seen from above, clockwise from ahead.
    const float cross = ahead.y * to.x - ahead.x * to.y;
    const float angle = std::atan2(cross, glm::dot(ahead, to));  // -pi..pi, right positive
    const float sector = 2.0f * 3.14159265f / static_cast<float>(bearings);
    // Rounding centres each sector on its bearing: with eight, ahead covers 22.5 degrees to either
    // side. A source directly to the right gives 90 / 45 = 2.
    const int index = static_cast<int>(std::lround(angle / sector));
    // C++ keeps the sign in a remainder, so directly left, -2, becomes 6. Directly behind may come
    // out as 4 or -4, and both end as 4.
    return ((index % bearings) + bearings) % bearings;
}

std::string KillerName(const engine::Transform& attacker) {
    if (const auto* record = attacker.gameObject().GetComponent<K_PlayerStats>()) {
        if (!record->_name.empty()) {
            return record->_name;
        }
    }
    return attacker.gameObject().name();
}

void HurtFeedback::OnEnable() {
    engine::FirstPersonPlayer* fp = player.get();
    if (fp == nullptr) {
        engine::Log::Warning("HurtFeedback on '" + gameObject().name() +
                             "' has no player: hits and deaths show nothing");
        return;
    }
    // The callbacks capture this, so OnDisable drops both subscriptions.
    damagedSub_ = fp->damaged.Subscribe(
        [this](float amount, engine::Transform* by, bool) { OnDamaged(amount, by); });
    diedSub_ = fp->died.Subscribe([this](engine::Transform* by) { OnDied(by); });
    Apply();
}

void HurtFeedback::OnDisable() {
    damagedSub_.Reset();
    diedSub_.Reset();
}

void HurtFeedback::OnDamaged(float amount, engine::Transform* attacker) {
    const engine::FirstPersonPlayer* fp = player.get();
    // The floor of 1 keeps the division below from meeting a zero maximum.
    const float maximum = fp ? std::max(1.0f, fp->maximumHitPoints()) : 100.0f;
    // A tenth of the hit points lights the vignette fully; chip damage only tints it.
    flare_ = std::min(1.0f, flare_ + 0.35f + 6.5f * amount / maximum);
    // The bearing is taken from the camera when there is one, so the arc matches what the player
    // is looking at rather than how the body stands.
    if (attacker != nullptr && fp != nullptr) {
        const engine::Transform* eye =
            fp->playerCamera ? &fp->playerCamera->transform() : &fp->transform();
        const int sector =
            BearingSector(eye->position(), eye->forward(), attacker->position(), kBearings);
        if (sector >= 0) {
            arcAlpha_[static_cast<std::size_t>(sector)] = 1.0f;
        }
    }
    Apply();
}

std::string KillerWeaponName(const engine::Transform& attacker) {
    const auto* arsenal = attacker.gameObject().GetComponent<K_EnemyWeaponSystem>();
    // Each link may be missing: no weapon system, no weapon in hand or no data for it. All of them
    // give an empty name, which DeathLine leaves out.
    const K_EnemyWeapon* weapon = arsenal ? arsenal->currentWeapon.get() : nullptr;
    return weapon && weapon->weaponStats ? weapon->weaponStats->_WeaponName : std::string();
}

std::string DeathLine(const std::string& killer, const std::string& weapon) {
    if (killer.empty()) {
        return "YOU DIED";
    }
    return "KILLED BY " + killer + (weapon.empty() ? std::string() : " WITH " + weapon);
}

void HurtFeedback::OnDied(engine::Transform* attacker) {
    // Kept apart from the text so that killerName() answers even without a text widget; a death
    // with no attacker clears the previous name.
    killerName_ = attacker ? KillerName(*attacker) : std::string();
    if (engine::Text* text = killedByText.get()) {
        text->text = DeathLine(killerName_, attacker ? KillerWeaponName(*attacker) : "");
    }
    if (engine::GameObject* box = killedByBox.get()) {
        box->SetActive(true);
    }
}

void HurtFeedback::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // Falls at a constant rate, so a full flare is gone after 0.8 s and a half one after 0.4 s.
    flare_ = std::max(0.0f, flare_ - dt / kFlareSeconds);
    for (float& alpha : arcAlpha_) {
        alpha = std::max(0.0f, alpha - dt / kArcSeconds);
    }
    const engine::FirstPersonPlayer* fp = player.get();
    if (fp != nullptr && !fp->isDead()) {
        if (engine::GameObject* box = killedByBox.get(); box && box->activeSelf()) {
            box->SetActive(false);  // the next life has begun
        }
    }
    Apply();
}

void HurtFeedback::Apply() {
    const engine::FirstPersonPlayer* fp = player.get();
    float low = 0.0f;
    if (fp != nullptr && !fp->isDead() && fp->maximumHitPoints() > 0.0f) {
        const float share = fp->hitPoints() / fp->maximumHitPoints();
        // Nothing at half health or above, then a straight rise: a quarter of the hit points gives
        // 0.45 * 0.5 = 0.225. A dead player gets no such tint, so the last flare fades out
        // completely.
        low = kLowHealthTint * std::clamp((0.5f - share) / 0.5f, 0.0f, 1.0f);
    }
    if (engine::Image* v = vignette.get()) {
        engine::Color c = kHurtRed;
        // The stronger of the two wins instead of their sum, so a hit at low health cannot push
        // the opacity above 0.85.
        c.a = std::max(flare_ * 0.85f, low);
        v->color = c;
    }
    if (engine::CanvasGroup* group = crosshair.get()) {
        group->alpha = fp != nullptr && fp->isDead() ? 0.0f : 1.0f;
    }
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        if (engine::Image* arc = arcs[i].get()) {
            engine::Color c{1.0f, 0.15f, 0.1f, arcAlpha_[i]};
            arc->color = c;
        }
    }
}

}  // namespace skirmish
