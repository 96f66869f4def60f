/*
 * Creates enemies one at a time while the match runs. Each physics step advances a timer; once it
 * is due and there is room among the living, an attempt draws a random point, moves it onto the
 * navigation mesh, tests it against the subclass's tag rules and creates a random template there.
 * The new enemy's record is filled before the spawn is recorded.
 */
#include "match/enemy_stream_spawner.h"

#include <algorithm>
#include <string>

#include "data/player_data.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

int RandomIndex(std::size_t count) {
    return count == 0 ? 0 : engine::Random::Range(0, static_cast<int>(count));
}

}  // namespace

void EnemyStreamSpawner::Start() {
    t = 0.0f;
    // The interval is taken from waitTime here, so a subclass or scene sets waitTime; a
    // timetoSpawn set earlier is overwritten.
    timetoSpawn = waitTime;
    aliveEnemies() = 0;
}

void EnemyStreamSpawner::FixedUpdate() {
    if (allEnemiesSpawned >= totalEnemies || !GameManager::gameStart()) {
        return;
    }
    t += engine::Time::fixedDeltaTime();
    // The timer keeps running while the level is full, so a replacement can appear on the first
    // step after the living count drops.
    if (t >= timetoSpawn && aliveEnemies() < maxEnemies) {
        TryCreate();
    }
}

bool EnemyStreamSpawner::Forbidden(const glm::vec3& point) const {
    for (const TagRule& rule : ForbiddenNear()) {
        for (engine::Collider* c : engine::Physics::OverlapSphere(point, rule.distance)) {
            for (const char* tag : rule.tags) {
                if (c->gameObject().CompareTag(tag)) {
                    return true;
                }
            }
        }
    }
    return false;
}

void EnemyStreamSpawner::TryCreate() {
    if (NPCs.empty()) {
        if (!warnedNoTemplates_) {
            warnedNoTemplates_ = true;
            engine::Log::Warning("Spawner on '" + gameObject().name() +
                                 "': no enemy templates in NPCs; nobody is created");
        }
        return;
    }
    const glm::vec3 candidate = engine::Random::insideUnitSphere() * radius;
    const engine::NavMesh* mesh = engine::NavMesh::Current();
    const auto sample =
        mesh ? mesh->SamplePosition(candidate, radius, engine::kAllAreas) : std::nullopt;
    // The point on the mesh is tested, not the drawn one, since that is where the enemy will
    // stand.
    if (!sample || Forbidden(sample->position)) {
        return;  // tried again at the next step
    }
    const engine::ObjectTemplate& recipe = NPCs[static_cast<std::size_t>(RandomIndex(NPCs.size()))];
    // Facing into the level, not at the wall it may have appeared by.
    const glm::vec3 middle = centerPoint ? centerPoint->transform().position() : glm::vec3(0.0f);
    engine::GameObject* enemy =
        engine().Instantiate(recipe, sample->position, SpawnFacing(sample->position, middle));
    if (!enemy) {
        return;  // Instantiate has said why
    }
    FillRecord(*enemy);
    // Timer and total change only after a successful creation, so a refused point costs neither a
    // wait nor an enemy.
    t = 0.0f;
    ++allEnemiesSpawned;
    RecordSpawn(*enemy);
}

void EnemyStreamSpawner::FillRecord(engine::GameObject& enemy) const {
    auto* record = enemy.GetComponent<K_PlayerStats>();
    if (!record) {
        return;
    }
    const GameManager* hub = GameManager::instance().get();
    record->_name.clear();
    record->_teamID = 2;
    // The team number indexes the colours directly, so entry 2 needs a list of at least three.
    if (hub && hub->_teamColor.size() > 2) {
        record->teamcolor = hub->_teamColor[2];
    }
    if (hub && hub->_pD) {
        const playerData& looks = *hub->_pD;
        record->_avatarId =
            engine::CosmeticRandom::Range(0, static_cast<int>(looks._avatarSprites.size()));
        record->_borderId =
            engine::CosmeticRandom::Range(0, static_cast<int>(looks._bordersSprites.size()));
        record->_flagID =
            engine::CosmeticRandom::Range(0, static_cast<int>(looks._flagSprites.size()));
        // Enemies sit around the player's rank, as lobby bots do: 1 up to one above it.
        const int drawn = engine::Random::Range(1, prefs::playerRank.Get() + 2);
        // With player rank 3 the draw is 1 to 4, and a list of four ranks caps it at index 3. The
        // inner max keeps the upper bound at 0 for an empty list, as clamp needs bounds in order.
        record->MyRank =
            std::clamp(drawn, 0, std::max(static_cast<int>(looks._ranks.size()) - 1, 0));
    }
}

std::vector<EnemyStreamSpawner::TagRule> EnemySpawner::ForbiddenNear() const {
    return {{15.0f, {"Player", "Flesh"}}, {5.0f, {"NotSpawnArea", "Stone"}}};
}

// A point 10 units from a "Flesh" collider passes here but is refused by EnemySpawner, which asks
// for 15.
std::vector<EnemyStreamSpawner::TagRule> ZombieSpawner::ForbiddenNear() const {
    return {{15.0f, {"Player"}}, {5.0f, {"NotSpawnArea", "Stone", "Flesh"}}};
}

}  // namespace skirmish
