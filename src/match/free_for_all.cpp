#include "match/free_for_all.h"

#include <algorithm>
#include <string>
#include <utility>

#include "hud/mini_profile_display.h"
#include "hud/player_score_stats_ui.h"
#include "hud/score_board_manager.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"

namespace skirmish {
namespace {

int KillsOf(const K_PlayerStats* record) {
    return record && record->pS ? record->pS->kills : 0;
}

}  // namespace

void FreeForAll::Start() {
    UpdateUI();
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
    // Row 0 of team 1 is the player's.
    _playerKills = 0;
    if (_scoreBoard && !_scoreBoard->_team1Stats.empty() && _scoreBoard->_team1Stats[0]) {
        _playerKills = KillsOf(_scoreBoard->_team1Stats[0]->_PS.get());
    }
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
    for (std::size_t i = 0; i < top.size(); ++i) {
        miniProfileDisplay* card = top[i].get();
        if (!card) {
            continue;
        }
        // More cards than combatants: the spare cards stay hidden instead of showing nobody.
        if (i >= ranking.size()) {
            card->gameObject().SetActive(false);
            continue;
        }
        if (!card->gameObject().activeSelf()) {
            card->gameObject().SetActive(true);
        }
        card->_PS = ranking[i];
        card->OnUpdateUi();
    }
}

std::vector<K_PlayerStats*> FreeForAll::AllRecords() const {
    std::vector<K_PlayerStats*> records = TeamRecords(1);
    const std::vector<K_PlayerStats*> team2 = TeamRecords(2);
    records.insert(records.end(), team2.begin(), team2.end());
    return records;
}

}  // namespace skirmish
