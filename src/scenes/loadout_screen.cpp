/*
 * Builds the weapon selection scene and registers it together with the character one. The general
 * frame, with its stand, list column and info column, comes from BuildSelectionScreen; this code
 * adds the two tabbed weapon lists, the stat bars and the skin list, and then hands the pieces to
 * WeaponSkinSelectionManager through its fields. The lists, the stand and the manager all share
 * one catalogue made by CatalogueWithModels. Button rows are given as templates, so the lists can
 * make as many as they need when the scene runs.
 */
#include "scenes/loadout_screen.h"

#include <array>

#include "loadout/weapon_buttons_ui.h"
#include "loadout/weapon_display_manager.h"
#include "loadout/weapon_skin_btn.h"
#include "loadout/weapon_skin_selection_manager.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "scenes/character_screen.h"
#include "scenes/game_sounds_object.h"
#include "scenes/hud_layout.h"
#include "scenes/loadout_models.h"
#include "scenes/selection_screen.h"

namespace skirmish {

namespace {

using engine::GameObject;
using namespace hud_style;

constexpr float kWeaponButtonWidth = 380.0f;
constexpr float kWeaponButtonHeight = 62.0f;
constexpr float kSkinButtonWidth = 520.0f;
constexpr float kSkinButtonHeight = 58.0f;

engine::ObjectTemplate WeaponButtonTemplate() {
    return {"WeaponBtn", [](GameObject& root) {
                auto* button = root.AddComponent<WeaponBtn>();
                // The click handler holds a Ref and tests it before use, so a click that arrives
                // after the component is gone does nothing.
                const ListButtonParts p =
                    BuildListButton(root, kWeaponButtonWidth, kWeaponButtonHeight,
                                    [ref = engine::Ref<WeaponBtn>(button)] {
                                        if (WeaponBtn* b = ref.get()) {
                                            b->OnSelectWeapon();
                                        }
                                    });
                button->_avatarImg = p.icon;
                button->nameText = p.label;
                button->_mark = p.mark;
                // A weapon's picture is a side view, twice as wide as high.
                auto* icon = p.icon->gameObject().GetComponent<engine::UiRect>();
                icon->size = {92.0f, 46.0f};
                icon->anchoredPosition = {64.0f, 0.0f};
                // The wider picture reaches from 18 to 110 when centred on x 64, so the label
                // moves 50 to the right to make room for it.
                p.label->gameObject().GetComponent<engine::UiRect>()->anchoredPosition.x += 50.0f;
                p.lock->SetActive(false);  // weapons are never locked, only their skins
            }};
}

// Same pattern as the weapon button, but the lock picture is handed to the component instead of
// being switched off, since a skin can be locked.
engine::ObjectTemplate SkinButtonTemplate() {
    return {"WeaponSkinBtn", [](GameObject& root) {
                auto* button = root.AddComponent<WeaponSkinBtn>();
                const ListButtonParts p =
                    BuildListButton(root, kSkinButtonWidth, kSkinButtonHeight,
                                    [ref = engine::Ref<WeaponSkinBtn>(button)] {
                                        if (WeaponSkinBtn* b = ref.get()) {
                                            b->OnSelectWeaponSkin();
                                        }
                                    });
                button->_avatarImg = p.icon;
                button->_name = p.label;
                button->_mark = p.mark;
                button->_lock = p.lock;
            }};
}

// One stat: its name, a bar filled by the value's share of the scale, and the number.
void StatBar(HudLayout& ui, GameObject* parent, const char* name, float y, engine::Image** bar,
             engine::Text** value) {
    // Track and fill have the same place and size: the faint track shows the full scale and the
    // fill lies over it. The value text starts empty. Both created widgets go back to the caller
    // through the out pointers, which must not be null.
    GameObject* row = ui.Object(name, parent, kTop, {0.0f, y}, {520.0f, 40.0f});
    ui.Text("Name", row, kLeft, {80.0f, 0.0f}, {160.0f, 40.0f}, name, 24,
            engine::Text::Align::Left);
    ui.Panel("Track", row, kLeft, {350.0f, 0.0f}, {260.0f, 18.0f}, true,
             engine::Color{1.0f, 1.0f, 1.0f, 0.15f});
    *bar = ui.Picture("Fill", row, kLeft, {350.0f, 0.0f}, {260.0f, 18.0f}, "health_bar",
                      engine::Color{0.95f, 0.75f, 0.2f, 1.0f});
    *value = ui.Text("Value", row, kRight, {-30.0f, 0.0f}, {70.0f, 40.0f}, {}, 24,
                     engine::Text::Align::Right);
}

}  // namespace

void BuildLoadoutScene(engine::Scene& scene) {
    // The menus' sound service: made by the first menu scene, it lives on with its music.
    AddGameSounds(scene, /*ismenu=*/true, /*destroyOther=*/false);
    GameObject* screen = scene.CreateObject("WeaponSelection");
    auto* manager = screen->AddComponent<WeaponSkinSelectionManager>();
    // Binds the generic screen's select action to this manager's SelectSkin, so the shared builder
    // needs no knowledge of weapons.
    const SelectionActions actions =
        SelectionActions::Of(*manager, &WeaponSkinSelectionManager::SelectSkin);
    SelectionLayout layout;
    layout.title = "LOADOUT";
    layout.standHeight = 0.9f;
    layout.cameraHeight = 1.5f;
    layout.lookHeight = 0.9f;
    layout.cameraDistance = 3.6f;
    const SelectionScreen s = BuildSelectionScreen(scene, layout, actions);
    // A missing catalogue does not stop the build: the null pointer goes on to the stand, the
    // lists and the manager, and the rest of the screen is still laid out.
    const ItemCatalogueAsset catalogue = CatalogueWithModels();
    if (!catalogue) {
        engine::Log::Warning("BuildLoadoutScene: no catalogue; the screen lists no weapons");
    }
    // Side on to the player, barrel to the right.
    s.placeholder->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto* stand = screen->AddComponent<WeaponDisplayManager>();
    stand->catalogue = catalogue;
    stand->_placeholder = s.placeholder;

    HudLayout ui(scene);
    // Two tabs over the left column; each shows its own list of weapon buttons.
    std::array<GameObject*, 2> lists{};
    std::array<WeaponButtonsUI*, 2> listUis{};
    // Index 0 is the primary list and starts active; index 1 is the secondary list and starts
    // hidden. The tab handlers below rely on this order.
    for (int i = 0; i < 2; ++i) {
        const bool primary = i == 0;
        lists[i] = ui.Object(primary ? "PrimaryWeapons" : "SecondaryWeapons", s.list, kTop,
                             {0.0f, -50.0f}, {kWeaponButtonWidth, 700.0f}, primary);
        // With its pivot at the top the list hangs down from y -50 and grows downwards, clear of
        // the 44 high tabs above it.
        lists[i]->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
        lists[i]->AddComponent<engine::LayoutGroup>()->spacing = 8.0f;
        // On the list itself, so a hidden list wakes only when its tab is opened.
        auto* list = lists[i]->AddComponent<WeaponButtonsUI>();
        list->catalogue = catalogue;
        list->isPrimary = primary;
        list->_buttonPrefab = WeaponButtonTemplate();
        list->_content = lists[i];
        list->_WSM = manager;
        // The turntable, not the placeholder, is handed over as the pivot; the weapon itself
        // stands on the placeholder given to the display manager.
        list->_pivot = s.turntable;
        listUis[i] = list;
    }
    // The list column stacks its children; the tabs sit in one row above the lists.
    s.list->GetComponent<engine::LayoutGroup>()->SetEnabled(false);
    // The tabs are 186 wide with centres at -96 and 96, so they span -189 to -3 and 3 to 189: a
    // gap of 6 between them, and together just inside the 380 wide column.
    for (int i = 0; i < 2; ++i) {
        const bool primary = i == 0;
        GameObject* tab =
            ui.Button(primary ? "PrimaryTab" : "SecondaryTab", s.list, kTop,
                      {primary ? -96.0f : 96.0f, 0.0f}, primary ? "PRIMARY" : "SECONDARY",
                      [lists, listUis, primary] {
                          // The handler owns copies of both arrays, as the local ones end with
                          // this function. The lists are switched before LoadRecentSkin is called,
                          // so the list is already active, and has woken on its first opening,
                          // when it is asked for its skin.
                          lists[0]->SetActive(primary);
                          lists[1]->SetActive(!primary);
                          // A list shown again brings its weapon back.
                          listUis[primary ? 0 : 1]->LoadRecentSkin();
                      },
                      {186.0f, 44.0f});
        tab->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    }

    // The four stats under the description.
    struct Stat {
        const char* name;
        engine::Ref<engine::Image>* bar;
        engine::Ref<engine::Text>* value;
    };
    // Each row points at the manager's own Ref fields, so the loop below can fill them in without
    // naming them. The order here is the order on screen.
    const Stat stats[] = {
        {"DAMAGE", &manager->_damageFillBar, &manager->_damageText},
        {"MAGAZINE", &manager->_magCapacityFillBar, &manager->_magCapacityText},
        {"RANGE", &manager->_rangeFillBar, &manager->_rangeText},
        {"FIRE RATE", &manager->_fireRateFillBar, &manager->_fireRateText},
    };
    // Rows are 40 high and 44 apart, at y -160, -204, -248 and -292. The last one ends at -312,
    // which leaves a gap before the skin list at -340; a fifth row would run into that list.
    float y = -160.0f;
    for (const Stat& stat : stats) {
        engine::Image* bar = nullptr;
        engine::Text* value = nullptr;
        StatBar(ui, s.info, stat.name, y, &bar, &value);
        *stat.bar = bar;
        *stat.value = value;
        y -= 44.0f;
    }
    manager->catalogue = catalogue;
    manager->_WeaponDisplayer = stand;
    manager->_weaponSkinBtnprefab = SkinButtonTemplate();
    GameObject* skins =
        ui.Object("Skins", s.info, kTop, {0.0f, -340.0f}, {kSkinButtonWidth, 420.0f});
    // Hung from its top edge like the weapon lists, so added skins extend it downwards and leave
    // the stats above alone.
    skins->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    skins->AddComponent<engine::LayoutGroup>()->spacing = 6.0f;
    manager->_content = skins;
    manager->_weaponSkinNameText = s.nameText;
    manager->__weaponSkinDescriptionText = s.descriptionText;
    WireSelectionControls(scene, *manager, s);
}

// Nothing is built here, only the builders are handed to the engine. The main menu offers
// CHARACTERS and LOADOUT only if these scenes are registered by the time it is built, so this call
// has to come first.
void RegisterSelectionScenes(engine::Engine& engine) {
    engine.RegisterScene(AppController::_characterSelectionScene, "CharacterSelection",
                         [](engine::Scene& scene) { BuildCharacterScene(scene); });
    engine.RegisterScene(AppController::_loadoutSelectionScene, "WeaponSelection",
                         [](engine::Scene& scene) { BuildLoadoutScene(scene); });
}

}  // namespace skirmish
