#include "match/game_manager.h"

#include <string>

#include "combat/air_strike_jet.h"
#include "combat/heli_strike.h"
#include "match/app_controller.h"
#include "match/game_mode.h"
#include "match/k_player_stats.h"
#include "match/test_position.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/routine/routine.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

// The player's hit points when a match begins.
constexpr float kStartHitPoints = 200.0f;

// The hub's class-wide values besides its instance, one set per engine.
struct HubValues {
    bool gameStart = false;
    engine::Event<K_PlayerStats*, K_PlayerStats*> onKill;
    engine::Event<bool> onGameOver;
    engine::Event<ObjectiveType> onObjective;
    engine::Event<> onPlayerKillSound;
    engine::Event<bool, ScoreStreakType> onStrikeTargeting;
};
using Hub = engine::ClassWide<GameManager, HubValues>;

HubValues& State() {
    return Hub::values();
}

}  // namespace

engine::Ref<GameManager>& GameManager::instance() {
    return Hub::instance();
}
bool& GameManager::gameStart() {
    return State().gameStart;
}
engine::Event<K_PlayerStats*, K_PlayerStats*>& GameManager::OnKillEvent() {
    return State().onKill;
}
engine::Event<bool>& GameManager::OnGameOver() {
    return State().onGameOver;
}
engine::Event<ObjectiveType>& GameManager::OnObjectiveEvent() {
    return State().onObjective;
}
engine::Event<>& GameManager::OnPlayerKillSound() {
    return State().onPlayerKillSound;
}
engine::Event<bool, ScoreStreakType>& GameManager::OnStrikeTargeting() {
    return State().onStrikeTargeting;
}

void GameManager::Awake() {
    Hub::Claim(*this);
    if (!tp && topCamera) {
        tp = topCamera->GetComponent<TestPosition>();
    }
    UpdateGrenadeUI();
}

void GameManager::Start() {
    currentMode = GetCurrentMode();
    EnableGameMode(IsMultiplayerMode(AppController::SelectedMode));
    if (_fp) {
        _fp->SetHitPoints(kStartHitPoints);
    }
}

void GameManager::OnDestroy() {
    // Leaving a match scene without a game over (restart, or the menu from the pause dialog)
    // must not carry a running match into the next scene: its start sequence expects gameStart
    // to stay false until its own countdown ends.
    if (!instance() || instance().get() == this) {
        gameStart() = false;
    }
}

void GameManager::GameOver(bool state) {
    if (!gameStart()) {
        return;  // only the first call of a match counts
    }
    gameStart() = false;
    matchOver_ = true;
    if (_fp) {
        _fp->FreezeBody();
    }
    StartRoutine(_waitbeforeGameOver(state));
}

engine::Routine GameManager::_waitbeforeGameOver(bool state) {
    co_await engine::WaitForSeconds(1.0f);
    OnGameOver().Invoke(state);
}

void GameManager::OnKill(K_PlayerStats* r1, K_PlayerStats* r2) {
    engine().Facility<engine::EventTrace>().Record(
        "kill", (r1 ? r1->_name : std::string("nobody")) + ">" +
                    (r2 ? r2->_name : std::string("nobody")) + "@" +
                    std::to_string(engine().time().frameCount));
    if (r1 && r1->gameObject().CompareTag("Player")) {
        OnPlayerKillSound().Invoke();
        OnObjectiveHappend(ObjectiveType::kills);
    }
    OnKillEvent().Invoke(r1, r2);
}

void GameManager::OnObjectiveHappend(ObjectiveType _o) {
    OnObjectiveEvent().Invoke(_o);
}

void GameManager::UpdateGrenadeUI() {
    if (_grenadesText) {
        _grenadesText->text = std::to_string(prefs::Grenades.Get());
    }
}

void GameManager::DoScoreStreak(ScoreStreakType s) {
    if (Getting) {
        return;  // one target at a time: a second request while picking is dropped
    }
    StartRoutine(GetaPoint(s));
}

engine::Routine GameManager::GetaPoint(ScoreStreakType s) {
    Getting = true;
    if (topCamera) {
        topCamera->SetActive(true);  // its picker clears its point when switched on
    }
    OnStrikeTargeting().Invoke(true, s);
    const glm::vec3 zero(0.0f);
    // Until a point is picked or the player dies; without a picker nothing can be picked, and
    // the strike goes to the zero point as it does when the player dies while picking.
    while (tp && _fp && _fp->hitPoints() > 0.0f && tp->point == zero) {
        co_await engine::WaitForEndOfFrame();
    }
    if (!tp) {
        engine::Log::Warning("GameManager on '" + gameObject().name() +
                             "': no TestPosition (tp, or on topCamera); the strike goes to the "
                             "zero point");
    }
    const glm::vec3 point = tp ? tp->point : zero;
    Getting = false;
    OnStrikeTargeting().Invoke(false, s);
    if (topCamera) {
        topCamera->SetActive(false);
    }
    if (s == ScoreStreakType::airstrike) {
        if (AirStrikeJet* jet = ASJ.get()) {
            jet->gameObject().SetActive(true);
            jet->Attack(point);
        }
    } else if (HeliStrike* heli = HS.get()) {
        heli->gameObject().SetActive(true);
        heli->Attack(point);
    }
    co_await engine::WaitForSeconds(0.2f);
}

int GameManager::ModeIndex(GameModeType mode) {
    // Slot in _GameModes by mode number: the array keeps the order Levels, TDM, FreeForAll,
    // ShotgunOnly, KnivesOnly, Domination, ZombieMode.
    static constexpr std::array<int, kModeCount> kSlotOfMode = {0, 1, 4, 2, 3, 5, 6};
    const int number = static_cast<int>(mode);
    if (number < 0 || number >= kModeCount) {
        return 0;  // a value outside the enumeration plays by the campaign's rules
    }
    return kSlotOfMode[static_cast<std::size_t>(number)];
}

GameMode* GameManager::GetCurrentMode() const {
    GameMode* mode =
        _GameModes[static_cast<std::size_t>(ModeIndex(AppController::SelectedMode))].get();
    if (!mode) {
        engine::Log::Warning("GameManager on '" + gameObject().name() +
                             "': no rules component for mode " +
                             std::to_string(static_cast<int>(AppController::SelectedMode)) +
                             " in _GameModes; the match has no end condition");
    }
    return mode;
}

void GameManager::EnableGameMode(bool isMP) {
    for (const engine::Ref<GameMode>& mode : _GameModes) {
        if (mode && mode != currentMode.get()) {
            mode->gameObject().SetActive(false);
        }
    }
    // Activated last, so a rules object shared by two entries ends up on.
    if (currentMode) {
        currentMode->gameObject().SetActive(true);
    }
    for (const engine::Ref<engine::Component>& piece : _multiplayerOnly) {
        if (piece) {
            piece->SetEnabled(isMP);
        }
    }
}

}  // namespace skirmish
