#include "match/spawner.h"

#include <cmath>
#include <limits>
#include <string>

#include "ai/npc_soldier.h"
#include "combat/combat_ledger.h"
#include "combat/k_health.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"

namespace skirmish {

namespace {

// The spawner's class-wide values besides its instance, one set per engine.
struct SpawnerValues {
    engine::Event<bool> onPlayerControls;
};
using Spawners = engine::ClassWide<Spawner, SpawnerValues>;

SpawnerValues& State() {
    return Spawners::values();
}

bool Near(const glm::vec3& point, float distance, const engine::GameObject& self,
          std::initializer_list<const char*> tags) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(point, distance)) {
        const engine::GameObject& owner = c->gameObject();
        // A combatant does not crowd itself (the player is still standing where it was).
        if (&owner == &self || owner.transform().IsChildOf(self.transform())) {
            continue;
        }
        for (const char* tag : tags) {
            if (owner.CompareTag(tag)) {
                return true;
            }
        }
    }
    return false;
}

// The multiplayer modes fought by two sides of five.
bool IsTeamMode(GameModeType mode) {
    return IsMultiplayerMode(mode) && mode != GameModeType::FreeForAll;
}

// A fresh spawn looks along its facing at least this far before a wall or crate.
constexpr float kOpenView = 8.0f;
constexpr float kEyeHeight = 1.5f;
constexpr float kFacingStep = 15.0f;  // degrees between the directions tried

std::string Rounded(float v) {
    const long tenths = std::lround(v * 10.0f);
    return std::to_string(tenths / 10) + "." + std::to_string(std::labs(tenths % 10));
}

}  // namespace

engine::Ref<Spawner>& Spawner::instance() {
    return Spawners::instance();
}
engine::Event<bool>& Spawner::OnPlayerControls() {
    return State().onPlayerControls;
}

int& Spawner::aliveEnemies() {
    // The bots count themselves in and out of one count, which the streams read.
    return NPCSoldier::aliveEnemies(engine::Engine::Current());
}

void Spawner::Awake() {
    Spawners::Claim(*this);
    if (!K_TeamManager::spawner()) {
        K_TeamManager::spawner() = this;
    }
}

void Spawner::OnDestroy() {
    if (instance().get() == this) {
        instance().Reset();
    }
}

glm::vec3 Spawner::PointOf(const engine::Ref<engine::GameObject>& point, const char* name) const {
    if (const engine::GameObject* p = point.get()) {
        return p->transform().position();
    }
    engine::Log::Warning("Spawner on '" + gameObject().name() + "': " + name +
                         " is not assigned; spawning around the world origin");
    return glm::vec3(0.0f);
}

void Spawner::Respawn(engine::GameObject& g, int teamId, float _waitTime) {
    if (stoped) {
        return;
    }
    glm::vec3 centre;
    bool full = false;
    if (AppController::SelectedMode == GameModeType::FreeForAll) {
        centre = PointOf(fullSpawn, "fullSpawn");
        full = true;
    } else {
        centre = teamId == 1 ? PointOf(t1Spawn, "t1Spawn") : PointOf(t2Spawn, "t2Spawn");
    }
    StartRoutine(PlaceCombatant(engine::Ref<engine::GameObject>(&g), centre, _waitTime, full));
}

float DistanceToNearestEnemy(const glm::vec3& point, const engine::GameObject& self) {
    const auto* own = self.GetComponent<K_PlayerStats>();
    const bool everyoneIsAnEnemy = AppController::SelectedMode == GameModeType::FreeForAll;
    float nearest = std::numeric_limits<float>::infinity();
    for (const K_PlayerStats* other : self.engine().FindObjectsOfType<K_PlayerStats>()) {
        const engine::GameObject& body = other->gameObject();
        // One away for a respawn is not where it fell.
        if (&body == &self || !body.activeInHierarchy() ||
            (!everyoneIsAnEnemy && own && other->_teamID == own->_teamID)) {
            continue;
        }
        if (const auto* health = body.GetComponent<K_Health>(); health && health->isdead) {
            continue;
        }
        nearest = std::min(nearest, glm::length(body.transform().position() - point));
    }
    return nearest;
}

// How far `body` watches for the rule, 0 when it does not.
static float WatchRange(const engine::GameObject& body, const Spawner::SpawnSight& sight) {
    if (!sight.botsWithinWeaponReach) {
        return sight.range;
    }
    const auto* bot = body.GetComponent<NPCSoldier>();
    return bot ? std::min(sight.range, bot->_initialAttackRange) : 0.0f;
}

// A live rival sees the point: it stands within its watch range, looks that way and nothing of
// the map stands between the eyes. Teammates are no rivals (in free-for-all nobody shares a
// team).
bool InSightOfARival(const glm::vec3& point, const engine::GameObject& self,
                     const Spawner::SpawnSight& sight) {
    const glm::vec3 eye = point + glm::vec3(0.0f, kEyeHeight, 0.0f);
    const auto* own = self.GetComponent<K_PlayerStats>();
    const float cone = sight.cone;
    const float widest = std::cos(glm::radians(std::min(cone, 360.0f) * 0.5f));
    for (const K_PlayerStats* other : self.engine().FindObjectsOfType<K_PlayerStats>()) {
        const engine::GameObject& body = other->gameObject();
        if (&body == &self || !body.activeInHierarchy() ||
            (own && other->_teamID == own->_teamID)) {
            continue;
        }
        if (const auto* health = body.GetComponent<K_Health>(); health && health->isdead) {
            continue;
        }
        const glm::vec3 theirs = body.transform().position() + glm::vec3(0.0f, kEyeHeight, 0.0f);
        const glm::vec3 line = theirs - eye;
        const float distance = glm::length(line);
        if (distance >= WatchRange(body, sight)) {
            continue;
        }
        if (cone < 360.0f && distance >= 1e-3f) {
            const glm::vec2 facing(body.transform().forward().x, body.transform().forward().z);
            const glm::vec2 towards(-line.x, -line.z);
            if (glm::length(facing) > 1e-3f && glm::length(towards) > 1e-3f &&
                glm::dot(glm::normalize(facing), glm::normalize(towards)) < widest) {
                continue;  // looking the other way
            }
        }
        if (distance < 1e-3f ||
            !engine::Physics::RayBlocked(eye, line / distance, distance,
                                         engine::LayerMask::Layer(engine::layers::kProps),
                                         engine::QueryTriggerInteraction::Ignore)) {
            return true;
        }
    }
    return false;
}

glm::vec3 Spawner::SafestOf(glm::vec3 first, const glm::vec3& centre, float reach, float scale,
                            const engine::GameObject& g) const {
    // A player placed in an enemy's sights dies before turning round: of a few free points,
    // the one farthest from the nearest living enemy.
    glm::vec3 best = first;
    float bestDistance = DistanceToNearestEnemy(first, g);
    const engine::NavMesh* mesh = engine::NavMesh::Current();
    for (int i = 1; i < kPlayerSpawnChoices && mesh != nullptr; ++i) {
        const glm::vec3 candidate = centre + engine::Random::insideUnitSphere() * reach;
        const auto sample = mesh->SamplePosition(candidate, reach, engine::kAllAreas);
        if (!sample || Crowded(sample->position, scale, g)) {
            continue;
        }
        const float distance = DistanceToNearestEnemy(sample->position, g);
        if (distance > bestDistance) {
            best = sample->position;
            bestDistance = distance;
        }
    }
    return best;
}

glm::vec3 Spawner::OutOfRivalsSight(glm::vec3 first, const glm::vec3& centre, float reach,
                                    float scale, const engine::GameObject& g,
                                    const SpawnSight& sight) const {
    if (!sight.farthestUnseen) {
        if (!InSightOfARival(first, g, sight)) {
            return first;
        }
        const engine::NavMesh* mesh = engine::NavMesh::Current();
        for (int i = 0; i < kSightRedraws && mesh != nullptr; ++i) {
            const glm::vec3 candidate = centre + engine::Random::insideUnitSphere() * reach;
            const auto sample = mesh->SamplePosition(candidate, reach, engine::kAllAreas);
            if (sample && !Crowded(sample->position, scale, g) &&
                !InSightOfARival(sample->position, g, sight)) {
                return sample->position;
            }
        }
        return first;  // seen from everywhere tried: better a fight than no fighter
    }
    // A point merely out of sight may be a crate's width from a rival, who walks round it
    // before the shield is down: of the unseen points, the one farthest from them.
    struct Choice {
        glm::vec3 point;
        bool seen;
        float distance;
    };
    const auto judge = [&](const glm::vec3& point) {
        return Choice{point, InSightOfARival(point, g, sight), DistanceToNearestEnemy(point, g)};
    };
    Choice best = judge(first);
    const engine::NavMesh* mesh = engine::NavMesh::Current();
    for (int i = 0; i < kSightRedraws && mesh != nullptr; ++i) {
        if (!best.seen && best.distance >= kFarEnoughFromRivals) {
            break;
        }
        const glm::vec3 candidate = centre + engine::Random::insideUnitSphere() * reach;
        const auto sample = mesh->SamplePosition(candidate, reach, engine::kAllAreas);
        if (!sample || Crowded(sample->position, scale, g)) {
            continue;
        }
        const Choice other = judge(sample->position);
        if ((best.seen && !other.seen) ||
            (best.seen == other.seen && other.distance > best.distance)) {
            best = other;
        }
    }
    return best.point;
}

bool Spawner::Crowded(const glm::vec3& point, float scale, const engine::GameObject& g) const {
    return Near(point, kCrowdRadius * scale, g, {"Player", "Flesh"}) ||
           Near(point, kCrowdRadius, g, {"NotSpawnArea", "Stone"});
}

engine::Routine Spawner::PlaceCombatant(engine::Ref<engine::GameObject> g, glm::vec3 centre,
                                        float wait, bool full) {
    co_await engine::WaitForSeconds(wait);
    const float scale = full ? 3.0f : 1.0f;
    const float reach = radius * scale;
    bool warnedNoMesh = false;
    glm::vec3 point;
    for (;;) {
        if (!g) {
            co_return;  // the combatant is gone
        }
        const glm::vec3 candidate = centre + engine::Random::insideUnitSphere() * reach;
        const engine::NavMesh* mesh = engine::NavMesh::Current();
        const auto sample =
            mesh ? mesh->SamplePosition(candidate, reach, engine::kAllAreas) : std::nullopt;
        if (sample && !Crowded(sample->position, scale, *g)) {
            point = sample->position;
            // In free-for-all every other fighter is a rival, the player's too: a point out of
            // their sight and far from them. In the team modes the player comes back on the
            // free point farthest from the enemy of a few, and anyone on one out of the other
            // side's sight: a soldier dropped where an enemy already looks dies before it can
            // turn round.
            const bool isPlayer = g->GetComponent<engine::FirstPersonPlayer>() != nullptr;
            if (full || (isPlayer && AppController::SelectedMode == GameModeType::FreeForAll)) {
                point = OutOfRivalsSight(point, centre, reach, scale, *g, kRivalsSight);
            } else {
                if (isPlayer) {
                    point = SafestOf(point, centre, reach, scale, *g);
                }
                if (IsTeamMode(AppController::SelectedMode)) {
                    point = OutOfRivalsSight(point, centre, reach, scale, *g, kEnemiesSight);
                }
            }
            break;
        }
        if (!sample && !warnedNoMesh) {
            warnedNoMesh = true;
            engine::Log::Warning("Spawner: no navigation-mesh point within " + Rounded(reach) +
                                 " m of a candidate for '" + g->name() +
                                 "'; trying again every frame");
        }
        co_await engine::WaitForEndOfFrame();
    }
    engine::Transform& t = g->transform();
    t.SetPosition(point);
    const glm::vec3 face = centerPoint ? centerPoint->transform().position() : centre;
    t.SetRotation(SpawnFacing(point, face));
    g->SetActive(true);
    if (full && g->GetComponent<engine::FirstPersonPlayer>() == nullptr) {
        if (auto* health = g->GetComponent<K_Health>()) {
            health->Shield(kBotSpawnShieldSeconds);
        }
    }
    RecordSpawn(*g);
    co_await engine::WaitForEndOfFrame();
    if (g) {
        if (auto* bot = g->GetComponent<NPCSoldier>()) {
            bot->SetEnabled(true);
        }
    }
    co_await engine::WaitForNextFrame();
}

glm::quat Spawner::SpawnFacing(const glm::vec3& point, const glm::vec3& face) {
    const glm::vec2 toward(face.x - point.x, face.z - point.z);
    const float aim = glm::length(toward) > 1e-3f ? std::atan2(toward.x, toward.y) : 0.0f;
    const std::uint32_t walls =
        engine::LayerMask::kDefaultRaycastLayers &
        ~engine::LayerMask::GetMask({engine::layers::kPlayer, engine::layers::kCharacters});
    const glm::vec3 eye = point + glm::vec3(0.0f, kEyeHeight, 0.0f);
    float best = aim, bestOpen = -1.0f;
    // 0, +15, -15, +30, -30, ... 180 degrees off the middle.
    for (int i = 0; i <= static_cast<int>(360.0f / kFacingStep) - 1; ++i) {
        const int k = (i + 1) / 2;
        const float off = glm::radians(kFacingStep * static_cast<float>(i % 2 ? k : -k));
        const float yaw = aim + off;
        const glm::vec3 dir(std::sin(yaw), 0.0f, std::cos(yaw));
        const auto hit = engine::Physics::Raycast(eye, dir, kOpenView, walls,
                                                  engine::QueryTriggerInteraction::Ignore);
        const float open = hit ? hit->distance : kOpenView;
        if (open > bestOpen + 1e-3f) {
            best = yaw;
            bestOpen = open;
        }
        if (!hit) {
            break;
        }
    }
    return glm::angleAxis(best, glm::vec3(0.0f, 1.0f, 0.0f));
}

void Spawner::RecordSpawn(const engine::GameObject& g) const {
    const glm::vec3 p = g.transform().position();
    engine::Engine& e = engine();
    e.Facility<CombatLedger>().Spawned(g.GetComponent<K_PlayerStats>());
    e.Facility<engine::EventTrace>().Record("spawn", g.name() + " at " + Rounded(p.x) + " " +
                                                         Rounded(p.z) + " frame " +
                                                         std::to_string(e.time().frameCount));
}

void Spawner::RespawnPlayer(float _t) {
    if (stoped) {
        return;
    }
    StartRoutine(PlayerRespawn(_t));
}

engine::Routine Spawner::PlayerRespawn(float t) {
    if (t > 0.0f) {
        StopRoutine(countdown_);
        countdown_ = StartRoutine(RespawnCountdown(static_cast<int>(std::lround(t))));
    }
    co_await engine::WaitForSeconds(0.1f);
    GameManager* hub = GameManager::instance().get();
    _fpsPlayer = hub ? hub->_fp : engine::Ref<engine::FirstPersonPlayer>();
    if (!_fpsPlayer) {
        engine::Log::Warning("Spawner: the hub has no player (GameManager._fp); nobody to respawn");
        co_return;
    }
    const glm::vec3 home = PointOf(t1Spawn, "t1Spawn");
    if (_firstTime) {
        StartRoutine(PlaceCombatant(&_fpsPlayer->gameObject(), home, 0.01f, false));
        _firstTime = false;
    }
    OnPlayerControls().Invoke(false);
    co_await engine::WaitForSeconds(t);
    if (!_fpsPlayer) {
        co_return;
    }
    _fpsPlayer->gameObject().SetActive(false);
    co_await engine::WaitForSeconds(0.1f);
    if (!_fpsPlayer) {
        co_return;
    }
    _fpsPlayer->SetMaximumHitPoints(kPlayerRespawnHitPoints);
    StartRoutine(PlaceCombatant(&_fpsPlayer->gameObject(), home, 0.01f, false));
    co_await engine::WaitForSeconds(0.1f);
    if (_fpsPlayer) {
        _fpsPlayer->Shield(kSpawnShieldSeconds);
    }
    OnPlayerControls().Invoke(true);
    // The player is back in play: the countdown's last second must not hang over the fight.
    HideRespawnCountdown();
}

void Spawner::HideRespawnCountdown() {
    StopRoutine(countdown_);
    if (respawnTimerObject) {
        respawnTimerObject->SetActive(false);
    }
}

engine::Routine Spawner::RespawnCountdown(int t) {
    // A death that ended the match brings no respawn to wait for: the end banner follows.
    while (t >= 0 && GameManager::gameStart()) {
        if (respawnTimerObject) {
            respawnTimerObject->SetActive(true);
        }
        if (respawnTimerText) {
            respawnTimerText->text = (t < 10 ? "0" : "") + std::to_string(t);
        }
        co_await engine::WaitForSeconds(1.0f);
        --t;
    }
    if (respawnTimerObject) {
        respawnTimerObject->SetActive(false);
    }
}

void Spawner::StopSpawning(bool state) {
    stoped = true;
    StopAllRoutines();
    // A countdown cut short would otherwise stay frozen on screen.
    if (respawnTimerObject) {
        respawnTimerObject->SetActive(false);
    }
}

}  // namespace skirmish
