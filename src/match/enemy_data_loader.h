#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"

namespace skirmish {

class K_PlayerStats;

// Carries the lobby's ten roster records into the match scene. Lives for the whole run: the
// first holder created is kept, and any later copy removes itself when created.
class EnemyDataLoader : public engine::Component {
public:
    static constexpr int kRosterSize = 10;

    // Belongs to the current engine (see GameManager): one roster holder per run, and a new
    // engine starts without one.
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::PersistentHolder;
    static engine::Ref<EnemyDataLoader>& instance();

    // The roster, in lobby slot order. Missing records are made as child objects when the holder
    // is created, so the lobby always has ten records to write into.
    std::vector<engine::Ref<K_PlayerStats>> _players;

    void Awake() override;
};

}  // namespace skirmish
