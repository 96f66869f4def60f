#include "match/enemy_data_loader.h"

#include <string>

#include "match/k_player_stats.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"

namespace skirmish {

namespace {

// The roster holder's class-wide instance, one per engine.
using Roster = engine::ClassWide<EnemyDataLoader>;

}  // namespace

engine::Ref<EnemyDataLoader>& EnemyDataLoader::instance() {
    return Roster::instance();
}

void EnemyDataLoader::Awake() {
    if (!Roster::Claim(*this)) {
        // The menus' scene is loaded again on every return; the first roster holder stays.
        engine().Destroy(&gameObject());
        return;
    }
    engine().DontDestroyOnLoad(&gameObject());
    _players.resize(kRosterSize);
    for (int i = 0; i < kRosterSize; ++i) {
        if (!_players[static_cast<std::size_t>(i)]) {
            engine::GameObject* slot =
                engine().CreateObject("Roster " + std::to_string(i), &transform());
            _players[static_cast<std::size_t>(i)] = slot->AddComponent<K_PlayerStats>();
        }
    }
}

}  // namespace skirmish
