#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/bot_names.h"
#include "data/player_data.h"
#include "match/app_controller.h"
#include "match/enemy_data_loader.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"

namespace skirmish::roster_test {

// A looks asset with `ranks` rank rows and a few pictures of each kind.
inline PlayerDataAsset MakeLooks(int ranks, int pictures = 3) {
    auto looks = std::make_shared<playerData>();
    for (int i = 0; i < pictures; ++i) {
        looks->_avatarSprites.push_back("avatar" + std::to_string(i));
        looks->_bordersSprites.push_back("border" + std::to_string(i));
        looks->_flagSprites.push_back("flag" + std::to_string(i));
    }
    for (int i = 0; i < ranks; ++i) {
        looks->_ranks.push_back({"rank" + std::to_string(i), "badge" + std::to_string(i), 100 * i});
    }
    return looks;
}

// The roster holder of a run, with its ten records filled as a lobby would leave them: slots
// 0-4 on team 1, 5-9 on team 2, slot 0 the player.
inline EnemyDataLoader* MakeRoster(engine::Scene& scene) {
    auto* holder = scene.CreateObject("Roster")->AddComponent<EnemyDataLoader>();
    for (int i = 0; i < EnemyDataLoader::kRosterSize; ++i) {
        K_PlayerStats& record = *holder->_players[static_cast<std::size_t>(i)];
        record._name = i == 0 ? "Me" : "Bot" + std::to_string(i);
        record._teamID = i < 5 ? 1 : 2;
        record.MyRank = i;
        record.pS = std::make_shared<playerScore>();
    }
    return holder;
}

// Puts the static match selection back after every test.
struct SelectedMode {
    explicit SelectedMode(GameModeType mode) { AppController::SelectedMode = mode; }
    ~SelectedMode() { AppController::ResetToDefaults(); }
};

}  // namespace skirmish::roster_test
