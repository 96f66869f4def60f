/*
 * Builds the character selection scene by joining a shared selection layout to a
 * CharacterSelectionManager. The manager is made first, because the screen's actions are bound to
 * it. The layout then returns its widgets, which are stored in the manager together with the
 * catalogue and the template for one list button. The remaining controls are wired last, when
 * those fields are set.
 */
#include "scenes/character_screen.h"
#include "scenes/game_sounds_object.h"

#include "loadout/character_btn.h"
#include "loadout/character_selection_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scenes/loadout_models.h"
#include "scenes/selection_screen.h"

namespace skirmish {

namespace {

constexpr float kButtonWidth = 380.0f;
constexpr float kButtonHeight = 84.0f;

// One character button, as an editor would make the template.
engine::ObjectTemplate CharacterButtonTemplate() {
    return {"CharacterBtn", [](engine::GameObject& root) {
                auto* button = root.AddComponent<CharacterBtn>();
                const ListButtonParts p = BuildListButton(
                    root, kButtonWidth, kButtonHeight, [ref = engine::Ref<CharacterBtn>(button)] {
                        if (CharacterBtn* b = ref.get()) {
                            b->OnSelectCharacter();
                        }
                    });
                // The parts BuildListButton made are handed over here, so the component can change
                // them without searching its children.
                button->_bgImg = p.background;
                button->_mark = p.mark;
                button->_avatarImg = p.icon;
                button->_name = p.label;
                button->_lock = p.lock;
            }};
}

}  // namespace

void BuildCharacterScene(engine::Scene& scene) {
    // The menus' sound service: made by the first menu scene, it lives on with its music.
    AddGameSounds(scene, /*ismenu=*/true, /*destroyOther=*/false);
    engine::GameObject* screen = scene.CreateObject("CharacterSelection");
    auto* manager = screen->AddComponent<CharacterSelectionManager>();
    const SelectionActions actions =
        SelectionActions::Of(*manager, &CharacterSelectionManager::SelectCharacter);
    SelectionLayout layout;
    layout.title = "CHARACTER";
    const SelectionScreen s = BuildSelectionScreen(scene, layout, actions);

    manager->catalogue = CatalogueWithModels();
    // A missing catalogue is only logged: the rest of the screen is still built and wired, so the
    // player is not left without controls.
    if (!manager->catalogue) {
        engine::Log::Warning("BuildCharacterScene: no catalogue; the screen lists no characters");
    }
    manager->_characterbtnprefab = CharacterButtonTemplate();
    manager->_content = s.list;
    manager->_placeholder = s.placeholder;
    manager->_characterNameText = s.nameText;
    manager->_characterDescriptionText = s.descriptionText;
    // Comes after the assignments above, so the wiring meets a manager that already has its
    // catalogue, template and widgets.
    WireSelectionControls(scene, *manager, s);
}

}  // namespace skirmish
