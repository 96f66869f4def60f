#include "match/free_for_all.h"

#include <algorithm>
#include <string>
#include <utility>

#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/match_record.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"

namespace skirmish {
namespace {

// The free-for-all rules' class-wide event, one per engine.
struct FreeForAllValues {
    engine::Event<const std::vector<K_PlayerStats*>&> onTopPositions;
};
using FreeForAllRules = engine::ClassWide<FreeForAll, FreeForAllValues>;

int KillsOf(const K_PlayerStats* record) {
    return record && record->pS ? record->pS->kills : 0;
}

}  // namespace

engine::Event<const std::vector<K_PlayerStats*>&>& FreeForAll::OnTopPositions() {
    return FreeForAllRules::values().onTopPositions;
}

void FreeForAll::Start() {
    UpdateUI();
}

std::string FreeForAll::ObjectiveLine() const {
    return "EVERYONE FOR THEMSELVES: FIRST TO " + std::to_string(_data.KillsTarget) + " KILLS WINS";
}

void FreeForAll::CheckGameCondition(K_PlayerStats* /*_killed*/) {
    GetHighestKills();
    if (_maxKills < _data.KillsTarget && !TimeIsUp()) {
        return;
    }
    if (GameManager* hub = GameManager::instance().get()) {
        hub->GameOver(_playerKills >= _maxKills);  // sharing first place is a win
    }
}

void FreeForAll::GetHighestKills() {
    _playerKills = KillsOf(Record().Player());
    _maxKills = 0;
    for (const K_PlayerStats* record : AllRecords()) {
        _maxKills = std::max(_maxKills, KillsOf(record));
    }
    UpdateUI();
}

void FreeForAll::UpdateUI() {
    if (_playerKillsText) {
        _playerKillsText->text = std::to_string(_playerKills);
    }
    if (_maxKillsText) {
        _maxKillsText->text = std::to_string(_maxKills);
    }
    if (GameManager::gameStart()) {
        GetTopPositionsData();
    }
}

void FreeForAll::GetTopPositionsData() {
    std::vector<K_PlayerStats*> ranking = AllRecords();
    // A bubble sort that swaps only on strictly fewer kills: equal kills keep the order in which
    // the records were collected, so the podium does not shuffle between kills.
    for (std::size_t pass = 0; pass + 1 < ranking.size(); ++pass) {
        for (std::size_t i = 0; i + 1 < ranking.size() - pass; ++i) {
            if (KillsOf(ranking[i]) < KillsOf(ranking[i + 1])) {
                std::swap(ranking[i], ranking[i + 1]);
            }
        }
    }
    OnTopPositions().Invoke(ranking);
}

std::vector<K_PlayerStats*> FreeForAll::AllRecords() const {
    return Record().AllRecords();
}

}  // namespace skirmish
