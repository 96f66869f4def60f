#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"

namespace skirmish {

// A developer's test bench: placed in a match scene, it starts the match at once (no intro)
// and puts the bots into testing mode, where they ignore the mode's weapon restriction and all
// go for `target`.
class TestMode : public engine::Component {
public:
    // Both belong to the current engine, like the hub's class-wide values (see GameManager).
    // The last test bench created wins.
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::LastCreatedWins;
    static engine::Ref<TestMode>& instance();
    // Once set it stays set for the rest of the run (the engine's life).
    static bool& _testingMode();

    engine::Ref<engine::GameObject> target;  // what every bot attacks in testing mode
    engine::Ref<engine::GameObject> _enemy;  // kept for the scene layout; not read

    void Awake() override;
    void Start() override;
};

}  // namespace skirmish
