#include "scenes/lineup_screen.h"

#include <string>

#include "app/command_line.h"
#include "data/item_catalogue.h"
#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/light.h"
#include "platform/scene_draw/render_settings.h"
#include "platform/ui/widgets.h"
#include "scenes/loadout_models.h"

namespace skirmish {

namespace {

using engine::GameObject;

constexpr float kCharacterGap = 1.3f;  // metres between two characters
constexpr float kSkinGap = 1.15f;      // metres between two skins on the rack
constexpr int kLineupScene = 90;       // a number no scene of the chain uses

// A name floating in the world under or over what it names.
void Label(engine::Scene& scene, const std::string& text, const glm::vec3& at, int size) {
    GameObject* label = scene.CreateObject("Label");
    label->transform().SetPosition(at);
    auto* t = label->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = engine::Text::Align::Center;
}

void BuildLineup(engine::Scene& scene) {
    const ItemCatalogueAsset catalogue = CatalogueWithModels();
    if (!catalogue) {
        engine::Log::Warning("lineup: no catalogue to show");
        return;
    }
    engine::RenderSettings::Current().fog = false;
    GameObject* camera = scene.CreateObject("LineupCamera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0.09f, 0.11f, 0.15f, 1.0f};
    cam->fieldOfView = 40.0f;
    camera->transform().SetPosition({0.0f, 1.6f, 11.0f});
    camera->transform().LookAt({0.0f, 0.6f, 0.0f});
    scene.CreateObject("Sun")
        ->AddComponent<engine::Light>(engine::Light::Type::Directional, engine::colors::white, 1.1f)
        ->transform()
        .SetEulerAngles({40.0f, 160.0f, 0.0f});

    const auto& characters = catalogue->characters._skins;
    const float left = -0.5f * kCharacterGap * static_cast<float>(characters.size() - 1);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The camera looks back along the world's z, so the list runs right to left in x to
        // read left to right on screen.
        const float x = -(left + kCharacterGap * static_cast<float>(i));
        scene.engine().Instantiate(characters[i]._skin._skinprefab, {x, 0.0f, 0.0f},
                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Label(scene, characters[i]._skin.itemName, {x, 2.15f, 0.0f}, 24);
    }
    // The rifle's skins in two rows before the characters, barrels to the right.
    const WeaponModelData& rifle = catalogue->primary._weapons.front();
    constexpr int kColumns = 3;
    for (std::size_t i = 0; i < rifle._skins.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const glm::vec3 at{-kSkinGap * static_cast<float>(column - 1), -0.05f - 0.5f * row, 4.0f};
        GameObject* slot = scene.CreateObject("Rack");
        slot->transform().SetPosition(at);
        slot->transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
        GameObject* model =
            scene.engine().Instantiate(rifle._skins[i]._skinprefab, &slot->transform());
        if (model) {
            model->transform().SetLocalScale(glm::vec3(0.5f));
        }
        Label(scene, rifle._skins[i].itemName, at + glm::vec3(0.0f, -0.17f, 0.0f), 14);
    }
}

}  // namespace

void OpenLineupScreen(const CommandLine& /*options*/) {
    engine::Engine& engine = engine::Engine::Current();
    engine.RegisterScene(kLineupScene, "Lineup", [](engine::Scene& scene) { BuildLineup(scene); });
    engine.LoadSceneAsync(kLineupScene);
}

}  // namespace skirmish
