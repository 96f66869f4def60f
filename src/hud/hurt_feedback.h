#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class CanvasGroup;
class FirstPersonPlayer;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

// What the player feels of being hit: a red vignette that flares with each hit (stronger for
// a bigger share of the hit points) and stays faintly while health is low; an arc round the
// crosshair on the side the hit came from, one for each of eight bearings; and, once dead,
// "KILLED BY", the killer's name and its weapon until the next life begins.
class HurtFeedback : public engine::Component {
public:
    static constexpr int kBearings = 8;
    static constexpr float kArcSeconds = 1.5f;  // an arc fades out over this much real time
    static constexpr float kFlareSeconds = 0.8f;

    engine::Ref<engine::FirstPersonPlayer> player;
    engine::Ref<engine::Image> vignette;
    std::array<engine::Ref<engine::Image>, kBearings> arcs;  // 0 = ahead, clockwise
    engine::Ref<engine::GameObject> killedByBox;
    engine::Ref<engine::Text> killedByText;
    engine::Ref<engine::CanvasGroup> crosshair;  // faded out while dead: nothing to aim with

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // One hit of `amount` from `attacker` (null: from nobody in particular, so no arc).
    void OnDamaged(float amount, engine::Transform* attacker);
    void OnDied(engine::Transform* attacker);

    float flare() const { return flare_; }
    float arcAlpha(int bearing) const { return arcAlpha_[static_cast<std::size_t>(bearing)]; }
    const std::string& killerName() const { return killerName_; }

private:
    void Apply();

    float flare_ = 0.0f;
    std::array<float, kBearings> arcAlpha_{};
    std::string killerName_;
    engine::Subscription damagedSub_;
    engine::Subscription diedSub_;
};

// Which of `bearings` equal sectors (0 = straight ahead, then clockwise seen from above) holds
// the direction from `eye` to `source` for a viewer facing `forward`; height does not count.
// -1 when the source stands at the eye.
int BearingSector(glm::vec3 eye, glm::vec3 forward, glm::vec3 source, int bearings);

// The name the death line gives a killer: its record's name, else its object's.
std::string KillerName(const engine::Transform& attacker);
// The weapon a bot killer held (its data's name), or empty for a killer that is no armed bot.
std::string KillerWeaponName(const engine::Transform& attacker);
// "KILLED BY NAME WITH WEAPON"; without a weapon "KILLED BY NAME"; without a killer "YOU DIED".
std::string DeathLine(const std::string& killer, const std::string& weapon);

}  // namespace skirmish
