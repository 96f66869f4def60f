#pragma once

// A small match for combat tests: a hub, the player (tagged "Player", with the kit's player
// component and a record on team 1), bots built like the soldier template (health, a body and a
// head part, a record) and a pooler with both floating-text kinds.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/k_damage_part.h"
#include "combat/k_health.h"
#include "combat/k_object_pooler.h"
#include "hud/text_3d.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/ui/widgets.h"

namespace skirmish::combat_test {

inline engine::ObjectTemplate FloatingLabel(std::string name) {
    return {std::move(name), [](engine::GameObject& root) {
                auto* label = root.AddComponent<Text3D>();
                label->tm = root.AddComponent<engine::Text>();
                label->timeTodeactivate = 1.0f;
            }};
}

struct Bot {
    K_Health* health = nullptr;
    K_DamagePart* body = nullptr;
    K_DamagePart* head = nullptr;
    K_PlayerStats* stats = nullptr;
};

class CombatFixture : public ::testing::Test {
protected:
    CombatFixture() {
        auto* hubObject = scene.CreateObject("Hub");
        hub = hubObject->AddComponent<GameManager>();

        auto* playerObject = scene.CreateObject("Player");
        playerObject->SetTag("Player");
        fp = playerObject->AddComponent<engine::FirstPersonPlayer>();
        player = playerObject->AddComponent<K_PlayerStats>();
        player->_name = "You";
        player->_teamID = 1;
        hub->_fp = fp;

        auto* poolObject = scene.CreateObject("Pool");
        pooler = poolObject->AddComponent<K_ObjectPooler>();
        pooler->_pools.push_back({K_Health::kDamageTextTag, FloatingLabel("Damage"), 4});
        pooler->_pools.push_back({K_Health::kScoreTextTag, FloatingLabel("Score"), 4});
    }

    // Runs the first frame: pools are built and the hub has started.
    void StartMatch() { engine.Tick(); }

    K_PlayerStats* Combatant(const std::string& name, int team) {
        auto* stats = scene.CreateObject(name)->AddComponent<K_PlayerStats>();
        stats->_name = name;
        stats->_teamID = team;
        return stats;
    }

    // A bot with both floating-text anchors, on `team`.
    Bot MakeBot(const std::string& name, int team, float hitPoints = 100.0f) {
        Bot bot;
        auto* root = scene.CreateObject(name);
        bot.stats = root->AddComponent<K_PlayerStats>();
        bot.stats->_name = name;
        bot.stats->_teamID = team;
        bot.health = root->AddComponent<K_Health>();
        bot.health->_maxHitPoints = hitPoints;
        bot.health->_hitPoints = hitPoints;
        auto* bodyObject = scene.CreateObject("Body", &root->transform());
        bot.body = bodyObject->AddComponent<K_DamagePart>();
        bot.body->_health = bot.health;
        auto* headObject = scene.CreateObject("Head", &root->transform());
        bot.head = headObject->AddComponent<K_DamagePart>();
        bot.head->_health = bot.health;
        bot.head->isHead = true;
        auto* dmgAnchor = scene.CreateObject("DamageAnchor", &root->transform());
        dmgAnchor->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        bot.health->dmgtextPos = dmgAnchor;
        auto* scoreAnchor = scene.CreateObject("ScoreAnchor", &root->transform());
        scoreAnchor->transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
        bot.health->scoreTextPos = scoreAnchor;
        return bot;
    }

    // Texts of the labels showing now, of one pool, in the order they were handed out.
    std::vector<std::string> Shown(const std::string& poolTag) {
        std::vector<std::string> texts;
        for (const auto& object : pooler->poolDictionary[poolTag]) {
            if (object && object->activeSelf()) {
                texts.push_back(object->GetComponent<Text3D>()->tm->text);
            }
        }
        return texts;
    }

    engine::LogCapture log;  // the hub warns that the fixture scene has no rules components
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("combat");
    GameManager* hub = nullptr;
    engine::FirstPersonPlayer* fp = nullptr;
    K_PlayerStats* player = nullptr;
    K_ObjectPooler* pooler = nullptr;
};

}  // namespace skirmish::combat_test
