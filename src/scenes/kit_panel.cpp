/*
 * Assembles the panel with the player's two weapon buttons and connects it to the rest of the
 * match. AddKitPanel makes a hidden panel, gives its PlayerKitUI the player, weapons and
 * catalogue, and has WeaponButton build each button. Clicks go back to PlayerKitUI::SwitchWeapon,
 * and the panel is finally handed to the HUD's list of controls, which is what gets it shown.
 */
#include "scenes/kit_panel.h"

#include "hud/player_health_display.h"
#include "hud/player_kit_ui.h"
#include "hud/ui_manager.h"
#include "hud/weapon_select_btn.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/ui/widgets.h"
#include "scenes/hud_layout.h"
#include "scenes/loadout_models.h"
#include "scenes/match_hud.h"
#include "scenes/player_template.h"

namespace skirmish {

namespace {

using engine::GameObject;
using namespace hud_style;

constexpr glm::vec2 kButtonSize{320.0f, 56.0f};

// `y` is the button's centre above the panel's bottom edge. Only the widgets are made here; the
// caller adds the click listener, since that needs the PlayerKitUI.
WeaponSelectBtn* WeaponButton(HudLayout& ui, GameObject* panel, const char* name, float y,
                              const char* key, HudPresentation presentation) {
    GameObject* object = ui.Panel(name, panel, kBottomLeft, {kButtonSize.x / 2, y}, kButtonSize,
                                  true, kPanel, kRounded);
    object->AddComponent<engine::Button>()->navigation = engine::Button::Navigation::Skip;
    auto* button = object->AddComponent<WeaponSelectBtn>();
    button->weaponImg = ui.Picture("WeaponPicture", object, kLeft, {52.0f, 0.0f}, {84.0f, 42.0f});
    button->nameText = ui.Text("WeaponName", object, kLeft, {170.0f, 0.0f}, {150.0f, 40.0f}, {}, 20,
                               engine::Text::Align::Center, true);
    button->ammoText = ui.Text("WeaponAmmo", object, kRight, {-38.0f, 0.0f}, {80.0f, 40.0f}, {}, 22,
                               engine::Text::Align::Right, true);
    if (presentation == HudPresentation::Desktop) {
        ui.KeyHint(*object, key);
    }
    return button;
}

}  // namespace

void AddKitPanel(engine::Scene& scene, const MatchHud& hud, const PlayerParts& parts,
                 bool keepModeLoadout) {
    // The canvas, player and weapon set are required. The HUD's health display and its UI manager
    // are optional and are tested where they are used.
    if (hud.canvas == nullptr || parts.player == nullptr || parts.weapons == nullptr) {
        engine::Log::Warning("AddKitPanel: no HUD canvas or no armed player; no kit panel");
        return;
    }
    HudLayout ui(scene);
    // Above the ammunition read-out, the primary on top.
    // Hidden until the HUD's controls show (its components wake then).
    GameObject* panel = ui.Object("KitPanel", hud.canvas, kBottomLeft, {640.0f, 230.0f},
                                  {kButtonSize.x, 2 * kButtonSize.y + 8.0f}, false);
    // The panel is still inactive, so every field below is filled in before this component wakes.
    // Showing the panel earlier would break that order.
    auto* kit = panel->AddComponent<PlayerKitUI>();
    kit->_fp = parts.player;
    kit->wp = parts.weapons;
    kit->catalogue = CatalogueWithModels();
    kit->keepModeLoadout = keepModeLoadout;
    // Despite their names these fields take a sprite name. Both get the same one, the strip, as
    // 320 / 56 is about 5.7.
    kit->weaponHighlightColor = kit->weaponNormalColor = RoundedSprite(kButtonSize);
    // The centres are 92 and 28 in a panel 120 high: the primary covers 64 to 120 and the
    // secondary 0 to 56, leaving the gap of 8.
    kit->primaryWeaponBtn = WeaponButton(ui, panel, "PrimaryWeaponBtn", kButtonSize.y * 1.5f + 8.0f,
                                         "1", hud.presentation);
    kit->secondaryWeaponBtn =
        WeaponButton(ui, panel, "SecondaryWeaponBtn", kButtonSize.y * 0.5f, "2", hud.presentation);
    for (const bool primary : {true, false}) {
        WeaponSelectBtn* b = primary ? kit->primaryWeaponBtn.get() : kit->secondaryWeaponBtn.get();
        // The listener holds a Ref, not the raw pointer, and tests it on each click, so a click
        // after the kit is gone does nothing. `primary` is copied, so each button keeps its own
        // value.
        b->gameObject().GetComponent<engine::Button>()->AddListener(
            [ref = engine::Ref<PlayerKitUI>(kit), primary] {
                if (PlayerKitUI* k = ref.get()) {
                    k->SwitchWeapon(primary);
                }
            });
    }
    // The HUD's health bar and number are the panel's: both draw the same share and value.
    if (PlayerHealthDisplay* health = scene.engine().FindObjectOfType<PlayerHealthDisplay>(true)) {
        kit->healthBar = health->fillBar;
        kit->hpText = health->valueText;
    }
    // Without a UI manager nothing here shows the panel, and it stays hidden.
    if (hud.ui != nullptr) {
        hud.ui->Controls.emplace_back(panel);  // shown with the HUD's controls, at the start
    }
}

}  // namespace skirmish
