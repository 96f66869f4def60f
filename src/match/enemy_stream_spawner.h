#pragma once

#include <vector>

#include "match/spawner.h"
#include "platform/core/object_template.h"

namespace skirmish {

// A spawner that feeds the campaign and zombie levels a stream of enemies made from templates:
// one every timetoSpawn seconds of play while fewer than maxEnemies are alive, totalEnemies in
// all, each at a free point of the navigation mesh within `radius` of the world origin.
class EnemyStreamSpawner : public Spawner {
public:
    int totalEnemies = 4;       // overwritten by the mode
    int maxEnemies = 1;         // overwritten by the mode
    int allEnemiesSpawned = 0;  // created so far
    std::vector<engine::ObjectTemplate> NPCs;
    float waitTime = 0.5f;
    float t = 0.0f;  // time since the last creation
    float timetoSpawn = 0.5f;

    void Start() override;
    void FixedUpdate() override;

protected:
    // Tags that forbid a point when a collider carrying them is within `distance` of it.
    struct TagRule {
        float distance;
        std::vector<const char*> tags;
    };
    virtual std::vector<TagRule> ForbiddenNear() const = 0;

private:
    void TryCreate();
    bool Forbidden(const glm::vec3& point) const;
    void FillRecord(engine::GameObject& enemy) const;
    bool warnedNoTemplates_ = false;
};

// The campaign's enemy stream.
class EnemySpawner : public EnemyStreamSpawner {
protected:
    std::vector<TagRule> ForbiddenNear() const override;
};

// The zombie levels' stream: zombies may appear close to each other, never close to the player.
class ZombieSpawner : public EnemyStreamSpawner {
public:
    ZombieSpawner() { waitTime = 0.2f; }

protected:
    std::vector<TagRule> ForbiddenNear() const override;
};

}  // namespace skirmish
