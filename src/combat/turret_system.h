#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_layers.h"
#include "platform/routine/routine.h"

namespace skirmish {

class K_EnemyWeapon;
class K_PlayerStats;

// A sentry gun fighting for one side (the player's turret streak, and the helicopter's gun).
// Twice a second it checks its target: it looks for one within range when it has none, drops
// one that ran beyond range + 1 m, and otherwise orders a short burst from every gun. Its head
// follows the target, or sweeps slowly when there is none. With a lifetime it goes off in an
// explosion when that runs out.
class TurretSystem : public engine::Component {
public:
    static constexpr float kFirstTickDelay = 2.0f;
    static constexpr float kTickInterval = 0.5f;
    static constexpr float kIdleSweepDegrees = 1.0f;  // per physics step
    static constexpr int kMinBurst = 3;
    static constexpr int kMaxBurst = 6;

    std::vector<engine::Ref<K_EnemyWeapon>> _guns;
    engine::Ref<engine::GameObject> _target;
    float _range = 10.0f;
    engine::Ref<K_PlayerStats> _mystats;  // the side it fights for
    std::uint32_t layerMask =
        engine::LayerMask::GetMask({engine::layers::kPlayer, engine::layers::kCharacters});
    engine::Ref<engine::GameObject> _turret;  // the rotating head
    float destroyAfter = 20.0f;               // seconds; 0 or less lives until removed
    engine::ObjectTemplate _explosionPrefab;
    bool rotateOnIdle = true;
    bool adjustment = false;  // the head has been levelled for the idle sweep

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

    // One check of the target (see the class comment).
    void Tick();
    // Looks for the first enemy within range, in query order; none leaves no target.
    void Search();
    // The target is there and alive.
    bool TargetIsValid() const;
    // The turret's end: an explosion where it stood, and the turret removed.
    void OnDeath();

private:
    engine::Routine Ticking(float firstDelay);
    engine::Routine Lifetime(float seconds);
    int Team() const;
    void CopySide();
    void RefillGuns();

    engine::RoutineHandle ticking_;
    bool started_ = false;
};

}  // namespace skirmish
