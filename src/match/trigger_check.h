#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

class K_PlayerStats;

// Sits on every combatant and earns it one capture point for each whole second it spends, while
// the match runs, inside a trigger tagged "zone". Leaving the zone drops the second in progress.
class triggerCheck : public engine::Component {
public:
    static constexpr const char* kZoneTag = "zone";

    engine::Ref<K_PlayerStats> rp;  // the combatant's record; its own (or a parent's) when unset
    bool inZone = false;
    float timeinZone = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // What the contact callbacks do with the object whose trigger was entered or left.
    void ZoneEntered(const engine::GameObject& other);
    void ZoneLeft(const engine::GameObject& other);

private:
    void ResetZone(bool inside);
};

}  // namespace skirmish
