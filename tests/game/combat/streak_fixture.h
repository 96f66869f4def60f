/*
 * Builds the scene that score-streak tests run in and gives them small helpers to read it. The
 * fixture's constructor runs after the one of CombatFixture, so it can add ground, a player
 * collider and a streak manager to a match that already exists. Each button is registered with the
 * manager, and objective events are collected in a vector that tests count afterwards. The turret
 * template is a recipe that builds a new turret on each instantiation, with a gun that stores its
 * orders instead of shooting.
 */
#pragma once

// Score-streak tests: the combat fixture's match with ground, a streak manager and its buttons,
// and a sentry turret template whose gun only records the orders it gets.

#include <string>
#include <vector>

#include "ai/k_enemy_weapon.h"
#include "combat/score_streak_btn.h"
#include "combat/score_streak_manager.h"
#include "combat/turret_system.h"
#include "combat_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"

namespace skirmish::combat_test {

// A gun that remembers every order (the target's name and the burst length).
class RecordingGun : public K_EnemyWeapon {
public:
    struct Order {
        std::string target;
        int shots;
    };
    std::vector<Order> orders;
    int refills = 0;

    void FireWeapon(engine::GameObject* target, engine::Animator*, int firecount) override {
        // The target is stored by name rather than by pointer, so an order can still be read after
        // its target is destroyed. A null target is recorded as an empty name.
        orders.push_back({target ? target->name() : std::string(), firecount});
    }
    void refillAmmo() override { ++refills; }
};

inline engine::ObjectTemplate TurretTemplate() {
    return {"Turret", [](engine::GameObject& root) {
                root.AddComponent<K_PlayerStats>();
                auto* turret = root.AddComponent<TurretSystem>();
                auto* head = root.scene().CreateObject("Head", &root.transform());
                head->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
                turret->_turret = head;
                // The gun is a child of the head, so it follows the head when the turret turns.
                auto* gunObject = root.scene().CreateObject("Gun", &head->transform());
                turret->_guns.push_back(gunObject->AddComponent<RecordingGun>());
                turret->_explosionPrefab = {"TurretExplosion", [](engine::GameObject&) {}};
            }};
}

class StreakFixture : public CombatFixture {
protected:
    StreakFixture() {
        auto* ground = scene.CreateObject("Ground");
        ground->transform().SetPosition({0.0f, -1.5f, 0.0f});
        // The box is 1 high and centred at y -1.5, so its top lies at -1.5 + 0.5 = -1. Tests that
        // work out a ground point rely on that height.
        ground->AddComponent<engine::BoxCollider>(glm::vec3(200.0f, 1.0f, 200.0f));

        auto& body = fp->gameObject();
        body.SetLayer(engine::layers::kPlayer);
        body.AddComponent<engine::CapsuleCollider>(0.4f, 1.8f);

        auto* managerObject = scene.CreateObject("Streaks");
        manager = managerObject->AddComponent<ScoreStreakManager>();
        manager->_TurretPrefab = TurretTemplate();
        // The order must match the enum's values, because Button() uses the value as an index into
        // the list filled here.
        for (ScoreStreakType type : {ScoreStreakType::turret, ScoreStreakType::airstrike,
                                     ScoreStreakType::chopper, ScoreStreakType::nuclear}) {
            auto* object =
                scene.CreateObject(ScoreStreakTypeName(type), &managerObject->transform());
            auto* button = object->AddComponent<ScoreStreakBtn>();
            button->myType = type;
            button->Fillbar = object->AddComponent<engine::Image>();
            manager->scorestreaks.push_back(button);
        }
        objectiveSub = GameManager::OnObjectiveEvent().Subscribe(
            [this](ObjectiveType o) { objectives.push_back(o); });
    }

    ScoreStreakBtn& Button(ScoreStreakType type) {
        // The index is not checked, so this holds only for the four types that the constructor
        // registers.
        return *manager->scorestreaks[static_cast<std::size_t>(type)];
    }

    // A bot standing at `position` with a hittable body on the characters' layer.
    Bot BotAt(const std::string& name, int team, const glm::vec3& position) {
        Bot bot = MakeBot(name, team);
        bot.stats->transform().SetPosition(position);
        auto& part = bot.body->gameObject();
        part.SetLayer(engine::layers::kCharacters);
        part.AddComponent<engine::BoxCollider>(glm::vec3(0.6f, 1.8f, 0.6f));
        return bot;
    }

    static void Kill(Bot& victim, K_PlayerStats* killer) {
        victim.health->ApplyDamage(10000.0f, false, killer, false);
    }

    long Count(ObjectiveType o) const {
        // Counts from the start of the fixture, since the vector is never cleared here.
        return std::count(objectives.begin(), objectives.end(), o);
    }

    ScoreStreakManager* manager = nullptr;
    std::vector<ObjectiveType> objectives;
    // Declared after the vector, so it is destroyed first, before the list its callback writes to.
    engine::Subscription objectiveSub;
};

}  // namespace skirmish::combat_test
