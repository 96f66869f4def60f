#include "ai/npc_soldier.h"

#include <algorithm>
#include <cmath>

#include "ai/ai_state_machine.h"
#include "ai/field_of_view.h"
#include "ai/k_enemy_weapon.h"
#include "ai/k_enemy_weapon_system.h"
#include "ai/k_weapon_ik.h"
#include "combat/k_health.h"
#include "match/app_controller.h"
#include "match/difficulty.h"
#include "match/game_manager.h"
#include "match/game_mode.h"
#include "match/k_player_stats.h"
#include "match/k_team_manager.h"
#include "match/test_mode.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace {

// The per-engine count behind NPCSoldier::aliveEnemies; soldiers publish no instance.
struct AliveEnemyCount {
    int count = 0;
};
using Soldiers = engine::ClassWide<NPCSoldier, AliveEnemyCount>;

engine::GameObject* PlayerObject() {
    GameManager* hub = GameManager::instance().get();
    return hub && hub->_fp ? &hub->_fp->gameObject() : nullptr;
}

bool PlayerOnlyModes() {
    return !IsMultiplayerMode(AppController::SelectedMode);
}

const GameModeData* RunningModeData() {
    GameManager* hub = GameManager::instance().get();
    return hub && hub->currentMode ? &hub->currentMode->_data : nullptr;
}

}  // namespace

int& NPCSoldier::aliveEnemies(engine::Engine& engine) {
    return Soldiers::values(engine).count;
}

void NPCSoldier::Awake() {
    TakeMissingReferences();
}

void NPCSoldier::TakeMissingReferences() {
    engine::GameObject& self = gameObject();
    if (!_animComponent) {
        _animComponent = self.GetComponentInChildren<engine::Animator>(true);
    }
    if (!_rbComponent) {
        _rbComponent = self.GetComponent<engine::Rigidbody>();
    }
    if (!_ad) {
        _ad = self.GetComponent<engine::AudioSource>();
    }
    if (!_navmeshAgent) {
        _navmeshAgent = self.GetComponent<engine::NavMeshAgent>();
    }
    if (!rp) {
        rp = self.GetComponent<K_PlayerStats>();
    }
    if (!_weaponSystem) {
        _weaponSystem = self.GetComponent<K_EnemyWeaponSystem>();
    }
    if (!iK && _animComponent) {
        iK = _animComponent->gameObject().GetComponent<K_WeaponIK>();
    }
    if (!_healthComponent) {
        _healthComponent = self.GetComponent<K_Health>();
    }
    if (!_FSM) {
        _FSM = self.GetComponent<AiStateMachine>();
    }
}

void NPCSoldier::OnEnable() {
    isDead = false;
    if (_Fov) {
        _Fov->_teamId = 1.0f;
        _Fov->SetEnabled(false);
    }
    aliveEnemies(engine()) += 1;
    if (_healthComponent) {
        hurtSub_ = _healthComponent->OnDamage.Subscribe([this] { OnHurt(); });
    }
    StartRoutine(SpawnAfter(kSpawnDelay));
}

void NPCSoldier::OnDisable() {
    hurtSub_.Reset();
}

void NPCSoldier::OnHurt() {
    if (isDead || !_FSM || !_healthComponent) {
        return;
    }
    // A bot already fighting keeps to its fight; the others would otherwise walk on after a
    // quarry across the map, or stand, while someone they never noticed shoots them dead.
    const FsmState now = _FSM->_current;
    if (now == FsmState::attack || now == FsmState::throwGrenade || now == FsmState::die) {
        return;
    }
    K_PlayerStats* by = _healthComponent->_lastHitBy.get();
    if (!by || by->_teamID == teamId() || !isValidTarget(&by->gameObject())) {
        return;  // a turret or a strike: nobody to turn on
    }
    _currentTarget = &by->gameObject();
    // Face the shooter, so that the sensor's next look finds it and the states take it on.
    glm::vec3 to = by->transform().position() - position();
    to.y = 0.0f;
    if (glm::dot(to, to) > 1e-8f) {
        transform().SetRotation(
            glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    if (engine::Log::CategoryEnabled("ai")) {
        engine::Log::Detail("ai", botName() + ": hit by " + by->_name + ", turns on it");
    }
}

engine::Routine NPCSoldier::SpawnAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    OnSpawn();
}

void NPCSoldier::OnSpawn() {
    isDead = false;
    // The whole body, not only the model: the ragdoll turned the bot's own body dynamic.
    DeActivateRagDoll(&gameObject());
    if (_animComponent) {
        _animComponent->SetBool("dead", false);
    }
    if (_navmeshAgent) {
        _navmeshAgent->SetEnabled(true);
    }
    _currentTarget.Reset();

    if (!_weaponSystem) {
        engine::Log::Warning("NPCSoldier '" + botName() +
                             "': no K_EnemyWeaponSystem; it is unarmed");
    } else {
        const GameModeData* mode = RunningModeData();
        if (!TestMode::_testingMode() && mode && mode->useSpecificWeapon) {
            _weaponSystem->randomizeWeapon = false;
            _weaponSystem->weapontoHold = mode->WeaponNumber;
            _weaponSystem->isMelee = mode->isMelee;
        }
        _weaponSystem->opponentAccuracyScale =
            FightsThePlayer() ? MatchDifficulty::Current().scale().accuracy : 1.0f;
        _weaponSystem->OnInit(rp && rp->_teamID == 1);
    }
    if (_npcStats) {
        LoadStats();
    }

    const K_EnemyWeapon* weapon = _weaponSystem ? _weaponSystem->currentWeapon.get() : nullptr;
    if (_Fov) {
        _Fov->gameObject().SetActive(true);
        _Fov->_teamId = static_cast<float>(teamId());
        if (weapon && weapon->weaponStats) {
            _Fov->viewRadius =
                std::clamp(weapon->weaponStats->range, kMinViewRadius, kMaxViewRadius);
        }
    }
    if (_rbComponent) {
        _rbComponent->SetVelocity(glm::vec3(0.0f));
    }
    if (_animComponent && weapon && weapon->animController) {
        _animComponent->SetRuntimeAnimatorController(weapon->animController);
    }
    if (_SphereTrigger) {
        _SphereTrigger->SetRadius(_initialAttackRange);
    }
    if (_Fov) {
        _Fov->SetEnabled(true);
    }
}

void NPCSoldier::LoadStats() {
    const NpcStats& stats = *_npcStats;
    DetectRange = stats._detectRange;
    reactionDelay = 0.0f;
    if (FightsThePlayer()) {
        const DifficultyScale scale = MatchDifficulty::Current().scale();
        if (scale.detectRange != 1.0f) {
            DetectRange *= scale.detectRange;
        }
        reactionDelay = scale.reactionSeconds;
    }
    const K_EnemyWeapon* weapon = _weaponSystem ? _weaponSystem->currentWeapon.get() : nullptr;
    if (weapon && weapon->weaponStats) {
        AttackRange = _initialAttackRange = weapon->weaponStats->range;
        runningOffset = weapon->weaponStats->_RunningOffset;
        shootingOffset = weapon->weaponStats->_shootingOffset;
    }
    onHunt = stats.OnHunt;
    walkSpeed = stats._walkSpeed;
    runSpeed = stats._runSpeed;
    rotationSpeed = stats._rotationSpeed;
    _grenadeAmmo = engine::Random::Range(0, stats._grenadeAmmo);
}

void NPCSoldier::OnDead() {
    if (_FSM) {
        _FSM->ChangeState(_FSM->getState(FsmState::die));
    }
    if (_Fov) {
        _Fov->SetEnabled(false);
    }
    aliveEnemies(engine()) -= 1;
}

void NPCSoldier::ActivateRagDoll() {
    // The body falls away from whoever dealt the killing hit.
    glm::vec3 push(0.0f, kRagdollLift, 0.0f);
    if (_healthComponent && _healthComponent->_lastHitBy) {
        glm::vec3 away = position() - _healthComponent->_lastHitBy->transform().position();
        away.y = 0.0f;
        if (glm::length(away) > 1e-4f) {
            push += glm::normalize(away) * kRagdollPush;
        }
    }
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->SetKinematic(false);
        body->AddForce(push, engine::ForceMode::VelocityChange);
    }
    if (_animComponent) {
        _animComponent->SetEnabled(false);
    }
}

void NPCSoldier::DeActivateRagDoll(engine::GameObject* g) {
    if (g) {
        for (engine::Rigidbody* body : g->GetComponentsInChildren<engine::Rigidbody>(true)) {
            body->SetKinematic(true);
        }
    }
    if (_animComponent) {
        _animComponent->SetEnabled(true);
    }
}

bool NPCSoldier::isValidTarget(const engine::GameObject* _target) const {
    if (!_target || _target->destroyed()) {
        return false;
    }
    bool alive = false;
    if (_target->CompareTag("Player")) {
        const auto* fp = _target->GetComponent<engine::FirstPersonPlayer>();
        alive = fp && fp->hitPoints() > 0.0f;
    } else if (const auto* health = _target->GetComponent<K_Health>()) {
        alive = !health->isdead;
    } else {
        return false;
    }
    const auto* stats = _target->GetComponent<K_PlayerStats>();
    if (stats && stats->_teamID == teamId()) {
        return false;
    }
    return alive;
}

bool NPCSoldier::TargetInSight() const {
    return _Fov && !_Fov->visibleTargets.empty();
}

void NPCSoldier::FindTarget(bool alert) {
    if (TestMode::_testingMode() && TestMode::instance()) {
        _currentTarget = TestMode::instance()->target;
    }
    if (PlayerOnlyModes()) {
        _currentTarget = PlayerObject();
        return;
    }
    if (!isValidTarget(_currentTarget.get()) && !TargetInSight() && !alert) {
        getRandomTargetNow();
        return;
    }
    if (!_Fov || !_Fov->enabled() || _Fov->visibleTargets.empty()) {
        return;
    }
    const glm::vec3 here = position();
    std::size_t nearest = 0;
    float best = INFINITY;
    const auto& seen = _Fov->visibleTargets;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const engine::GameObject* entry = seen[i].get();
        if (!entry || !isValidTarget(entry)) {
            continue;
        }
        const float d = glm::distance(entry->transform().position(), here);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    _currentTarget = seen[nearest];
}

void NPCSoldier::getRandomTargetNow() {
    if (isValidTarget(_currentTarget.get())) {
        return;
    }
    if (PlayerOnlyModes()) {
        _currentTarget = PlayerObject();
        return;
    }
    K_TeamManager* teams = K_TeamManager::instance().get();
    if (!teams) {
        return;
    }
    const auto& team1 = teams->_team1;
    const auto& team2 = teams->_team2;
    if (AppController::SelectedMode == GameModeType::FreeForAll) {
        // Everybody is on a team of their own, numbered by roster slot + 1: any slot but this
        // bot's own. The entry itself is also checked, so an unusual roster layout cannot make a
        // bot hunt itself.
        const int c1 = static_cast<int>(team1.size());
        const int total = c1 + static_cast<int>(team2.size());
        // Every other slot one time in nine, the player's as any other: in free-for-all each
        // fighter hunts all the rest alike.
        std::vector<int> slots;
        for (int a = 0; a < total; ++a) {
            const auto& entry = a < c1 ? team1[a] : team2[a - c1];
            if (a + 1 != teamId() && entry.get() != &gameObject()) {
                slots.push_back(a);
            }
        }
        if (slots.empty()) {
            return;
        }
        const int a = slots[engine::Random::Range(0, static_cast<int>(slots.size()))];
        _currentTarget = a < c1 ? team1[a] : team2[a - c1];
        return;
    }
    const auto& opponents = teamId() == 1 ? team2 : team1;
    if (opponents.empty()) {
        return;
    }
    _currentTarget = opponents[engine::Random::Range(0, static_cast<int>(opponents.size()))];
}

bool NPCSoldier::isValidPosition(const glm::vec3& pos) const {
    const engine::NavMesh* mesh = engine::NavMesh::Of(engine());
    if (!mesh || !_navmeshAgent || !_navmeshAgent->isOnNavMesh()) {
        return false;
    }
    if (!mesh->SamplePosition(pos, 1.0f, engine::kAllAreas)) {
        return false;
    }
    engine::NavMeshPath path;
    return mesh->CalculatePath(_navmeshAgent->transform().position(), pos, engine::kAllAreas,
                               path) &&
           path.status == engine::NavMeshPathStatus::PathComplete;
}

void NPCSoldier::AssignTargetOnTrigger(K_PlayerStats& other) {
    if (!_FSM || _FSM->_current == FsmState::throwGrenade || _FSM->_current == FsmState::attack) {
        return;
    }
    if (other._teamID == teamId() || !isValidTarget(&other.gameObject())) {
        return;
    }
    // The sphere touches a body at its surface, a little farther out than the distance the
    // attack state measures, and keeps the spawn's radius after the attack range has been
    // halved. An attack on a body outside the attack range would hand the bot straight back to
    // the chase, whose sphere fires again: a bot flickering between the two states, each entry
    // cutting its burst, never firing a shot. Such an enemy becomes the quarry, and the chase
    // opens fire once it is in range.
    // An enemy behind a wall is the same: an attack the attack state ends once it finds it
    // cannot see the enemy, after which the chase's sphere turns the bot on it again.
    if (glm::distance(other.transform().position(), position()) >= AttackRange ||
        !ClearLineTo(other.transform().position())) {
        _currentTarget = &other.gameObject();
        return;
    }
    _FSM->ChangeState(_FSM->getState(FsmState::attack));
    _currentTarget = &other.gameObject();
}

bool NPCSoldier::ClearLineTo(const glm::vec3& feet) const {
    if (!_Fov) {
        return true;
    }
    // From the eyes to the same height above the other's feet, through what hides a body
    // from the eyes.
    const glm::vec3 eye = _Fov->transform().position();
    const glm::vec3 at = feet + glm::vec3(0.0f, eye.y - position().y, 0.0f);
    const glm::vec3 offset = at - eye;
    const float distance = glm::length(offset);
    if (distance < 1e-4f) {
        return true;
    }
    return !engine::Physics::RayBlocked(eye, offset / distance, distance, _Fov->obstacleMask,
                                        engine::QueryTriggerInteraction::Ignore);
}

bool NPCSoldier::FightsThePlayer() const {
    // The player is always on team 1 (in free-for-all every bot has a team of its own).
    return teamId() != 1;
}

int NPCSoldier::teamId() const {
    return rp ? rp->_teamID : 0;
}

K_PlayerStats* NPCSoldier::record() const {
    return rp.get();
}

const std::string& NPCSoldier::botName() const {
    return rp && !rp->_name.empty() ? rp->_name : gameObject().name();
}

glm::vec3 NPCSoldier::position() const {
    return transform().position();
}

}  // namespace skirmish
