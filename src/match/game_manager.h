#pragma once

#include <array>
#include <vector>

#include "combat/score_streak_type.h"
#include "data/player_data.h"
#include "match/game_mode_type.h"
#include "match/objective_type.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class Routine;
}  // namespace engine

class AirStrikeJet;
class GameMode;
class HeliStrike;
class K_PlayerStats;
class TestPosition;

// The hub of one match: picks and switches on the rules of the selected mode, relays kills,
// objective happenings and the end of the match to whoever listens, and ends the match once.
// One per match scene.
class GameManager : public engine::Component {
public:
    // The number of rules components: one per GameModeType.
    static constexpr int kModeCount = 7;

    // The class-wide values below belong to the current engine (engine::Engine::Current()),
    // not to the process: each engine starts with no hub, no listeners and no running match,
    // so a second match in the same process (a restart, a test, a batch of headless matches)
    // sees nothing of the first. They read like the fields they stand for:
    // `GameManager::instance()`, `GameManager::gameStart() = true`,
    // `GameManager::OnKillEvent().Subscribe(...)`.

    // The hub of the running match; set by the first hub created while none is live.
    static constexpr engine::InstancePolicy instancePolicy = engine::InstancePolicy::FirstLiveWins;
    static engine::Ref<GameManager>& instance();
    // True while a match is being played: set when the start countdown ends, cleared by the
    // first GameOver and when the match scene is left without one.
    static bool& gameStart();

    // A combatant was killed: killer's record, victim's record. Records live on scene objects,
    // so listeners must not keep the pointers beyond the call; either may be null.
    static engine::Event<K_PlayerStats*, K_PlayerStats*>& OnKillEvent();
    // The match ended; true when the player (or the player's team) won.
    static engine::Event<bool>& OnGameOver();
    static engine::Event<ObjectiveType>& OnObjectiveEvent();
    // The player killed somebody: the sound service subscribes while it is enabled and plays a
    // kill voice line. Without a listener the kill is silent.
    static engine::Event<>& OnPlayerKillSound();
    // A strike target is being picked from the overhead camera (true, with the streak being
    // aimed) or the pick is over (false): the HUD shows and hides its picking view.
    static engine::Event<bool, ScoreStreakType>& OnStrikeTargeting();

    PlayerDataAsset _pD;  // avatars, borders, flags and ranks the bots draw their looks from
    engine::Ref<engine::FirstPersonPlayer> _fp;
    // The overhead camera a strike target is picked from, and the picker on it.
    engine::Ref<engine::GameObject> topCamera;
    engine::Ref<TestPosition> tp;
    engine::Ref<AirStrikeJet> ASJ;
    engine::Ref<HeliStrike> HS;
    bool autoShoot = true;
    // Indexed Levels, TDM, FreeForAll, ShotgunOnly, KnivesOnly, Domination, ZombieMode (see
    // ModeIndex); an empty entry means the scene has no rules for that mode.
    std::array<engine::Ref<GameMode>, kModeCount> _GameModes;
    // Components that run only in the MP modes (the scoreboard and the kill feed): enabled in
    // them, disabled in the others when the mode starts.
    std::vector<engine::Ref<engine::Component>> _multiplayerOnly;
    engine::Ref<GameMode> currentMode;
    // Used outside the MP modes: entry 0 the player's colour, entry 2 the enemies'.
    std::vector<engine::Color> _teamColor;
    engine::Ref<engine::Text> _grenadesText;
    bool Getting = false;  // a strike target is being picked

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Ends the match with the player's result; only the first call of a match counts.
    void GameOver(bool state);
    // The match has ended: the score is final. Shots still fly until the end screen, but a kill
    // or a death after this moment counts for no one (it would change a decided result, even
    // turn a 30-29 win into a 30-30 loss).
    bool matchOver() const { return matchOver_; }
    // Relays a kill: r1 the killer's record, r2 the victim's.
    void OnKill(K_PlayerStats* r1, K_PlayerStats* r2);
    void OnObjectiveHappend(ObjectiveType _o);
    // Shows the stored grenade count.
    void UpdateGrenadeUI();
    // Picks a strike target from the overhead camera, then sends the jet (airstrike) or the
    // helicopter (anything else) there. A request while one is being picked is dropped.
    void DoScoreStreak(ScoreStreakType s);
    // The rules component for AppController::SelectedMode (null if the scene lacks it).
    GameMode* GetCurrentMode() const;
    // Activates the current mode's object only; _multiplayerOnly runs only when isMP.
    void EnableGameMode(bool isMP);

    // Slot of a mode in _GameModes. Values outside the enumeration fall back to Levels' slot.
    static int ModeIndex(GameModeType mode);

private:
    engine::Routine _waitbeforeGameOver(bool state);
    bool matchOver_ = false;
    engine::Routine GetaPoint(ScoreStreakType s);
};

}  // namespace skirmish
