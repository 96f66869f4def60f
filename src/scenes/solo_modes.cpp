/*
 * Builds the campaign and the zombie rules of a match scene, each with a stream spawner and a
 * score box on the HUD. For each mode the spawner and box come first, SoloRules ties them to a
 * rules object and enters it in the hub, and the counters are then added to the box and handed to
 * the rules. Spawner, rules and box all start inactive.
 */
#include "scenes/solo_modes.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "data/asset_registry.h"
#include "data/data_error.h"
#include "data/map_definition.h"
#include "data/missions.h"
#include "match/enemy_stream_spawner.h"
#include "match/game_manager.h"
#include "match/level_mode.h"
#include "match/objective_ui.h"
#include "match/zombie_mode.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "scenes/enemy_templates.h"
#include "scenes/match_hud.h"

namespace skirmish {

namespace {

using engine::GameObject;

constexpr engine::Color kBox{0.05f, 0.06f, 0.08f, 0.8f};

// With a null parent the object is created without a parent transform. The position is an offset
// from the anchor, which is a fraction of the parent's size.
GameObject* Widget(engine::Scene& scene, const std::string& name, GameObject* parent,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject* object = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rect = object->AddComponent<engine::UiRect>();
    rect->anchor = anchor;
    rect->anchoredPosition = position;
    rect->size = size;
    return object;
}

engine::Text* Label(engine::Scene& scene, const std::string& name, GameObject* parent,
                    glm::vec2 anchor, glm::vec2 position, std::string text,
                    engine::Text::Align align = engine::Text::Align::Center, int fontSize = 30,
                    float width = 120.0f) {
    auto* label =
        Widget(scene, name, parent, anchor, position, {width, 40.0f})->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = align;
    return label;
}

// A count read as progress: "3/5", the count right-aligned against the slash, the target after
// it, and under both the words for what is counted.
struct ProgressLabels {
    engine::Text* value;
    engine::Text* target;
    engine::Text* caption;
};
ProgressLabels Progress(engine::Scene& scene, GameObject* cell, float x, float gap,
                        const std::string& value, const std::string& target,
                        const std::string& caption) {
    constexpr float kNumbersY = 10.0f;
    using Align = engine::Text::Align;
    ProgressLabels labels{};
    // The 60 is half of Label's default width of 120, so the value ends at x - gap and the target
    // starts at x + gap. With x 22 and gap 10 the value is centred at -48 and ends at 12, while
    // the target is centred at 92 and starts at 32. Changing that default width moves both edges.
    labels.value = Label(scene, "Value", cell, {0.5f, 0.5f}, {x - 60.0f - gap, kNumbersY}, value,
                         Align::Right);
    labels.target = Label(scene, "Target", cell, {0.5f, 0.5f}, {x + 60.0f + gap, kNumbersY}, target,
                          Align::Left);
    labels.caption = Label(scene, "Caption", cell, {0.5f, 0.5f}, {x, -20.0f}, caption,
                           Align::Center, 18, 206.0f);
    return labels;
}

// A score box under the HUD's top bar, hidden until the mode's start shows it.
GameObject* ScoreBox(engine::Scene& scene, const std::string& name, const MatchHud& hud,
                     glm::vec2 size) {
    // The box hangs from the parent of the team kills box if there is one, else from the canvas.
    // Both modes' boxes get the same anchor and offset, so they would overlap if shown together.
    engine::Transform* bar = hud.teamKillsBox ? hud.teamKillsBox->transform().parent() : nullptr;
    GameObject* box = Widget(scene, name, bar ? &bar->gameObject() : hud.canvas, {0.5f, 1.0f},
                             {0.0f, -85.0f}, size);
    box->AddComponent<engine::Image>()->color = kBox;
    box->SetActive(false);
    return box;
}

// A stream spawner on its own inactive object: the mode switches it on.
template <typename Stream>
Stream* StreamSpawner(engine::Scene& scene, const std::string& name, const MatchHud& hud,
                      const data::MapDefinition& map) {
    GameObject* object = scene.CreateObject(name);
    // Switched off before the component is added, so the stream is not on an active object while
    // its fields are still being filled.
    object->SetActive(false);
    auto* stream = object->AddComponent<Stream>();
    auto point = [&scene, &object](const std::string& pointName, glm::vec3 at) {
        GameObject* p = scene.CreateObject(pointName, &object->transform());
        p->transform().SetPosition(at);
        return p;
    };
    stream->t1Spawn = point("Team1Point", map.t1Spawn);
    stream->t2Spawn = point("Team2Point", map.t2Spawn);
    stream->fullSpawn = point("FullPoint", map.fullSpawn);
    stream->centerPoint = point("CentrePoint", map.centerPoint);
    stream->respawnTimerObject = hud.respawnBox;
    stream->respawnTimerText = hud.respawnText;
    return stream;
}

template <typename T>
T* SoloRules(engine::Scene& scene, GameManager& hub, GameModeType mode, const GameModeSet& modes,
             GameObject* killsBox, GameObject* spawner) {
    GameObject* object = scene.CreateObject(mode == GameModeType::Levels ? "Levels" : "ZombieMode");
    object->SetActive(false);
    T* rules = object->AddComponent<T>();
    rules->_data = modes[static_cast<std::size_t>(mode)];
    rules->killsBox = killsBox;
    rules->_spawner = spawner;
    // The hub's slot comes from ModeIndex, while the data above is picked by the enum's own value;
    // the two indices need not match.
    hub._GameModes[static_cast<std::size_t>(GameManager::ModeIndex(mode))] = rules;
    return rules;
}

void AddCampaign(engine::Scene& scene, GameManager& hub, const MatchHud& hud,
                 const data::MapDefinition& map, int mapIndex, const GameModeSet& modes,
                 const SoundLookup& sounds) {
    std::shared_ptr<const Missions> missions;
    // The lookup comes before any object is made, so a map without missions leaves no half-built
    // campaign behind. Only DataError is taken to mean that; another exception passes on to the
    // caller.
    try {
        missions = data::AssetRegistry::Current().GetMissions(mapIndex);
    } catch (const data::DataError& e) {
        engine::Log::Warning(std::string("AddSoloModes: ") + e.what() +
                             "; this map has no campaign");
        return;
    }
    auto* stream = StreamSpawner<EnemySpawner>(scene, "EnemySpawner", hud, map);
    GameObject* box = ScoreBox(scene, "ObjectivesBox", hud, {660.0f, 76.0f});
    auto* rules =
        SoloRules<LevelMode>(scene, hub, GameModeType::Levels, modes, box, &stream->gameObject());
    rules->_missions = missions;
    // The campaign's templates go to the rules, whereas the zombie mode gives its own to the
    // stream.
    rules->_npcs = EnemyTemplates(missions->enemyTypes, sounds);
    for (std::size_t i = 0; i < map.playerStarts.size(); ++i) {
        GameObject* start = scene.CreateObject("PlayerStart" + std::to_string(i));
        // The map gives yaw in degrees; it becomes a turn about the vertical axis, so 90 is a
        // quarter turn.
        start->transform().SetPositionAndRotation(
            map.playerStarts[i].position,
            glm::angleAxis(glm::radians(map.playerStarts[i].yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
        rules->_playerSpawns.push_back(start);
    }
    if (map.playerStarts.empty()) {
        engine::Log::Warning("AddSoloModes: " + map.file +
                             " has no player starts; the campaign starts the player at the team "
                             "1 point");
    }
    // Anchors 1/6, 3/6 and 5/6 centre the cells in three equal parts of the box. At a width of 660
    // that is 110, 330 and 550, so cells of 210 leave 10 between them.
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = Widget(scene, "Objective" + std::to_string(i), box,
                                  {(1.0f + 2.0f * static_cast<float>(i)) / 6.0f, 0.5f},
                                  {0.0f, 0.0f}, {210.0f, 60.0f});
        auto* counter = cell->AddComponent<ObjectiveUI>();
        counter->_icon = Widget(scene, "Icon", cell, {0.0f, 0.5f}, {30.0f, 0.0f}, {44.0f, 44.0f})
                             ->AddComponent<engine::Image>();
        // The counter writes the count and the target as numbers of their own: the slash stands
        // between them.
        const ProgressLabels labels = Progress(scene, cell, 22.0f, 10.0f, "0", "0", "");
        // Must sit at the x passed to Progress and at its kNumbersY, here 22 and 10. The 22 moves
        // the numbers right of the cell's centre, away from the icon at the left edge.
        Label(scene, "Slash", cell, {0.5f, 0.5f}, {22.0f, 10.0f}, "/");
        counter->valueText = labels.value;
        counter->targetText = labels.target;
        counter->captionText = labels.caption;
        rules->_objectiveUI.push_back(counter);
    }
}

void AddZombies(engine::Scene& scene, GameManager& hub, const MatchHud& hud,
                const data::MapDefinition& map, const GameModeSet& modes,
                const SoundLookup& sounds) {
    auto* stream = StreamSpawner<ZombieSpawner>(scene, "ZombieSpawner", hud, map);
    std::vector<std::string> types(kZombieEnemyTypes.begin(), kZombieEnemyTypes.end());
    stream->NPCs = EnemyTemplates(types, sounds);
    GameObject* box = ScoreBox(scene, "ZombieBox", hud, {420.0f, 76.0f});
    auto* rules = SoloRules<ZombieMode>(scene, hub, GameModeType::ZombieMode, modes, box,
                                        &stream->gameObject());
    // The two cells just fit side by side in a box of 420: this one is centred at 126 and spans 6
    // to 246, the lives cell is centred at 327.6 and spans 247.6 to 407.6.
    GameObject* kills =
        Widget(scene, "ZombieKills", box, {0.3f, 0.5f}, {0.0f, 0.0f}, {240.0f, 70.0f});
    // With no gap and no slash label the two numbers meet at the cell's centre, so any separator
    // has to be part of the target text.
    const ProgressLabels killLabels = Progress(scene, kills, 0.0f, 0.0f, "0", "", "ZOMBIES KILLED");
    rules->_playerKillsText = killLabels.value;
    rules->_killTargetText = killLabels.target;
    GameObject* lives =
        Widget(scene, "RemainingLives", box, {0.78f, 0.5f}, {0.0f, 0.0f}, {160.0f, 70.0f});
    rules->_remainingLivesText = Label(scene, "Value", lives, {0.5f, 0.5f}, {0.0f, 10.0f}, "2");
    Label(scene, "Caption", lives, {0.5f, 0.5f}, {0.0f, -20.0f}, "LIVES LEFT",
          engine::Text::Align::Center, 18, 156.0f);
}

}  // namespace

void AddSoloModes(engine::Scene& scene, GameManager& hub, const MatchHud& hud,
                  const data::MapDefinition& map, int mapIndex, const GameModeSet& modes,
                  const SoundLookup& sounds) {
    // This may return early for want of missions; the zombie mode is added either way.
    AddCampaign(scene, hub, hud, map, mapIndex, modes, sounds);
    AddZombies(scene, hub, hud, map, modes, sounds);
}

}  // namespace skirmish
