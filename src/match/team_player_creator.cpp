/*
 * Fills the multiplayer lobby with the player and bots, plays the search for opponents, then asks
 * for the match scene. Start prepares the assets and hides the slots, InitMPTeams writes a record
 * for the slots and copies it to the roster, and only then do two routines run side by side.
 * RevealSlots shows the slots in random order and sets `initialized`; SearchTimer runs the clock,
 * polls that flag and calls `_loading` once it is set. The flag is the only link between the two
 * routines.
 */
#include "match/team_player_creator.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

#include "data/asset_registry.h"
#include "data/team_colors.h"
#include "hud/team_palette.h"
#include "match/app_controller.h"
#include "match/enemy_data_loader.h"
#include "match/k_player_stats.h"
#include "match/teamplayer_display.h"
#include "platform/anim/animator.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/routine/routine.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

// The lobby's class-wide instance, one per engine.
using Lobby = engine::ClassWide<TeamPlayerCreator>;

// An empty reference is skipped, so a scene may leave out the clock, the title or the versus sign
// without stopping the search.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void FireAnimate(const engine::Ref<engine::Animator>& animator) {
    if (animator) {
        animator->SetTrigger("animate");
    }
}

// Two digits at least: the search clock reads 00, 01, ... 09, 10.
std::string TwoDigits(int seconds) {
    return seconds < 10 ? "0" + std::to_string(seconds) : std::to_string(seconds);
}

}  // namespace

engine::Ref<TeamPlayerCreator>& TeamPlayerCreator::instance() {
    return Lobby::instance();
}

void TeamPlayerCreator::Start() {
    Lobby::Claim(*this);
    // Unassigned assets are the shipped ones, read once per engine by its asset registry.
    data::AssetRegistry& assets = data::AssetRegistry::Current();
    // InitMPTeams dereferences pd and botNames unchecked, so both must be filled before it runs. A
    // value that is already assigned is kept.
    if (!pd) {
        pd = assets.Get<playerData>();
    }
    if (!botNames) {
        botNames = assets.Get<BotNames>();
    }
    if (_teamColor.empty()) {
        _teamColor = TeamPalette::Table(assets)->_teamColor;
    }
    // A mismatch only warns: InitMPTeams then fills the smaller of the two counts, while
    // RevealSlots still shows surplus slots, without a fresh record.
    if (_players.size() != kSlotCount) {
        engine::Log::Warning("TeamPlayerCreator: the lobby has " + std::to_string(_players.size()) +
                             " slots, the roster needs " + std::to_string(kSlotCount));
    }
    // The slots start hidden whatever state the scene left them in: the reveal shows them.
    for (const auto& slot : _players) {
        if (slot) {
            slot->gameObject().SetActive(false);
        }
    }
    // Records are written while the slots are still hidden, so the reveal uncovers finished
    // entries.
    InitMPTeams();
    StartRoutine(SearchTimer());
    StartRoutine(RevealSlots());
}

// Ends the clock and the reveal together, so a lobby disabled in mid-search does not go on to load
// the match. Only Start launches them.
void TeamPlayerCreator::OnDisable() {
    StopAllRoutines();
}

// The team number is the index itself, with no shift: the player asks for entry 0 and bots for
// their team ID, so a free-for-all bot in slot 9 (team 10) needs a table of eleven colours.
engine::Color TeamPlayerCreator::TeamColor(int team) const {
    if (team >= 0 && static_cast<std::size_t>(team) < _teamColor.size()) {
        return _teamColor[static_cast<std::size_t>(team)];
    }
    engine::Log::Warning("TeamPlayerCreator: _teamColor has no entry for team " +
                         std::to_string(team) + "; the team shows white");
    return engine::colors::white;
}

void TeamPlayerCreator::InitMPTeams() {
    const bool freeForAll = AppController::SelectedMode == GameModeType::FreeForAll;
    const int storedRank = prefs::playerRank.Get();
    const int rankCount = static_cast<int>(pd->_ranks.size());

    // Nine distinct names; BotNames guarantees at least that many exist, so this ends.
    std::deque<std::string> names;
    const auto& pool = botNames->_names;
    while (names.size() < static_cast<std::size_t>(BotNames::kNamesPerLobby)) {
        const std::string& pick =
            pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
        // Duplicates are drawn again, so the loop ends only if the pool holds enough different
        // names.
        if (std::find(names.begin(), names.end(), pick) == names.end()) {
            names.push_back(pick);
        }
    }

    EnemyDataLoader* roster = EnemyDataLoader::instance().get();
    if (!roster) {
        engine::Log::Warning(
            "TeamPlayerCreator: no EnemyDataLoader; the lobby's records do not reach the match");
    }

    const std::size_t slots = std::min<std::size_t>(_players.size(), kSlotCount);
    for (std::size_t j = 0; j < slots; ++j) {
        TeamplayerDisplay* slot = _players[j].get();
        if (!slot) {
            engine::Log::Warning("TeamPlayerCreator: lobby slot " + std::to_string(j) +
                                 " is not assigned");
            continue;
        }
        if (!slot->rp) {
            slot->rp = slot->gameObject().AddComponent<K_PlayerStats>();
        }
        if (!slot->rp) {
            continue;  // the slot is being destroyed; AddComponent has said so
        }
        K_PlayerStats& rp = *slot->rp;
        // Every lobby visit starts the match from zero.
        rp.pS = std::make_shared<playerScore>();
        if (slot->isPlayer) {
            rp._name = prefs::playerName.Get();
            rp._teamID = 1;
            rp.teamcolor = TeamColor(0);
            rp._avatarId = prefs::playerAvatar.Get();
            rp._borderId = prefs::playerBorder.Get();
            rp._flagID = prefs::playerFlag.Get();
            rp.MyRank = prefs::playerRank.Get();
        } else {
            if (!names.empty()) {
                rp._name = names.front();
                names.pop_front();
            } else {
                // Only nine names are drawn; a tenth bot slot means no slot is the player's.
                engine::Log::Warning("TeamPlayerCreator: lobby slot " + std::to_string(j) +
                                     " is a bot slot but all " +
                                     std::to_string(BotNames::kNamesPerLobby) +
                                     " bot names are taken; no slot is marked isPlayer, so "
                                     "this bot stays unnamed");
                rp._name.clear();
            }
            const int slotNumber = static_cast<int>(j);
            // In free-for-all the slot number gives each bot a team of its own, slot 3 becoming
            // team 4. Otherwise the first kTeamSize slots are team 1 and the rest team 2.
            rp._teamID = freeForAll ? slotNumber + 1 : (slotNumber < kTeamSize ? 1 : 2);
            rp.teamcolor = TeamColor(rp._teamID);
            rp._avatarId =
                engine::CosmeticRandom::Range(0, static_cast<int>(pd->_avatarSprites.size()));
            rp._borderId =
                engine::CosmeticRandom::Range(0, static_cast<int>(pd->_bordersSprites.size()));
            rp._flagID =
                engine::CosmeticRandom::Range(0, static_cast<int>(pd->_flagSprites.size()));
            // Bots sit around the player's rank: 1 up to one above it.
            const int drawn = engine::Random::Range(1, storedRank + 2);
            // With a stored rank of 4 the draw is 1 to 5; if there are five ranks, the clamp turns
            // 5 into 4, the last index. The inner max keeps the upper bound at 0 when the rank
            // table is empty, as clamp needs bounds in order.
            rp.MyRank = std::clamp(drawn, 0, std::max(rankCount - 1, 0));
        }
        // Slots and roster entries pair up by index. The copy comes after the last field is set,
        // as later changes to those fields would not be passed on here.
        if (roster && j < roster->_players.size() && roster->_players[j]) {
            roster->_players[j]->CopyStats(rp);
        }
        slot->pd = pd;
        slot->UpdateUI();
    }
}

int TeamPlayerCreator::ShownSlotCount() const {
    int shown = 0;
    for (const auto& slot : _players) {
        // A missing slot counts as shown, so the reveal cannot wait for it forever.
        shown += !slot || slot->gameObject().activeSelf() ? 1 : 0;
    }
    return shown;
}

// The index must lie within `_players`, as only an empty slot is caught here.
void TeamPlayerCreator::ShowSlot(int index) {
    if (auto& slot = _players[static_cast<std::size_t>(index)]) {
        slot->gameObject().SetActive(true);
    }
}

engine::Routine TeamPlayerCreator::RevealSlots() {
    co_await engine::WaitForSecondsRealtime(engine::Random::Range(1.5f, 4.0f));
    if (!_players.empty()) {
        ShowSlot(0);
    }
    co_await engine::WaitForSecondsRealtime(0.5f);
    const int total = static_cast<int>(_players.size());
    // With no slots at all the loop is skipped and the flag is still set, so the search goes on to
    // the match.
    while (ShownSlotCount() < total) {
        co_await engine::WaitForSeconds(engine::Random::Range(0.1f, 0.5f));
        int pick = 0;
        // Draws until it hits an assigned slot that is still hidden. The outer condition
        // guarantees there is one, because empty slots already count as shown.
        do {
            pick = engine::Random::Range(0, total);
        } while (!_players[static_cast<std::size_t>(pick)] ||
                 _players[static_cast<std::size_t>(pick)]->gameObject().activeSelf());
        ShowSlot(pick);
    }
    initialized = true;
}

engine::Routine TeamPlayerCreator::SearchTimer() {
    SetActive(_vs, false);
    SetActive(_timer, true);
    if (AppController::SelectedMode == GameModeType::FreeForAll) {
        SetActive(_teamTitle, false);
    }
    for (int t = 0;; ++t) {
        // The flag is looked at once per tick, so a reveal that ends 6.4 seconds in is noticed at
        // about 7, after the clock has shown 06.
        if (initialized) {
            FireAnimate(_mapAnim);
            SetActive(_timer, false);
            co_await engine::WaitForSecondsRealtime(0.5f);
            SetActive(_vs, true);
            co_await engine::WaitForSecondsRealtime(2.0f);
            if (_loading) {
                _loading(AppController::_gamePlayScene);
            } else {
                engine::Log::Warning("TeamPlayerCreator: no loading screen assigned; match scene " +
                                     std::to_string(AppController::_gamePlayScene) +
                                     " is not loaded");
            }
            co_return;
        }
        if (_timerText) {
            _timerText->text = TwoDigits(t);
        }
        FireAnimate(_timerAnim);
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

}  // namespace skirmish
