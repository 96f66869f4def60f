/*
 * Connects the player's hurt, hit and ammunition feedback to widgets of an already built match
 * HUD. AddPlayerFeedback copies widget pointers from the HUD and component pointers from the
 * player's parts into the feedback components it adds, so both must exist before the call. It
 * works in stages, hurt and death first, then the crosshair, then ammunition, and a missing
 * optional part skips its own stage without undoing earlier ones. Only the ammunition panel gets
 * new widgets, built by BuildAmmoPanel.
 */
#include "scenes/player_feedback.h"

#include "hud/ammo_read_out.h"
#include "hud/hit_marker.h"
#include "hud/hurt_feedback.h"
#include "hud/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/ui/widgets.h"
#include "player/kill_cam.h"
#include "player/player_shots.h"
#include "player/playert_character_in_game_animation_handler.h"
#include "scenes/hud_layout.h"
#include "scenes/match_hud.h"
#include "scenes/player_template.h"

namespace skirmish {

namespace {

using engine::GameObject;
using namespace hud_style;

// Right of the health panel along the bottom edge: the rounds icon, the magazine in large
// figures and the reserve, with the warning line above the panel.
AmmoReadOut* BuildAmmoPanel(HudLayout& ui, GameObject* canvas, engine::PlayerWeaponSet& weapons) {
    GameObject* panel = ui.Panel("AmmoPanel", canvas, kBottomLeft, {640.0f, 62.0f}, {280.0f, 64.0f},
                                 true, kPanel, kRounded);
    auto* readOut = panel->AddComponent<AmmoReadOut>();
    readOut->weapons = &weapons;
    readOut->icon =
        ui.Picture("AmmoIcon", panel, kLeft, {36.0f, 0.0f}, {44.0f, 44.0f}, "icon_ammo");
    // Right-aligned against the left-aligned reserve: this box is centred at 128 and 104 wide, so
    // its figures end at 180, and the reserve starts at 246 - 50 = 196. The gap stays put as the
    // digit count changes.
    readOut->magazineText = ui.Text("Magazine", panel, kLeft, {128.0f, 0.0f}, {104.0f, 60.0f}, "0",
                                    46, engine::Text::Align::Right, true);
    readOut->reserveText = ui.Text("Reserve", panel, kLeft, {246.0f, -4.0f}, {100.0f, 50.0f}, {},
                                   28, engine::Text::Align::Left, true);
    readOut->stateText = ui.Text("AmmoState", panel, kTop, {0.0f, 26.0f}, {360.0f, 40.0f}, {}, 28,
                                 engine::Text::Align::Center, true);
    return readOut;
}

}  // namespace

void AddPlayerFeedback(engine::Scene& scene, const MatchHud& hud, const PlayerParts& parts) {
    // Checked before anything is added, so a failed call leaves the HUD untouched.
    if (hud.canvas == nullptr || parts.player == nullptr) {
        engine::Log::Warning(
            "AddPlayerFeedback: no HUD canvas or no player; hit, hurt and ammunition feedback "
            "are left out");
        return;
    }
    HudLayout ui(scene);

    // On the canvas, which is always active: the death line must show while the player's
    // controls are switched off.
    auto* hurt = hud.canvas->AddComponent<HurtFeedback>();
    hurt->player = parts.player;
    hurt->vignette = hud.hurtVignette;
    // The HUD's count sets the bound, so HurtFeedback's arcs need at least that many slots.
    for (std::size_t i = 0; i < hud.hurtArcs.size(); ++i) {
        hurt->arcs[i] = hud.hurtArcs[i];
    }
    hurt->killedByBox = hud.killedByBox;
    hurt->killedByText = hud.killedByText;
    if (parts.presentation != nullptr) {
        if (KillCam* cam = parts.presentation->killCam.get()) {
            cam->captionBox = hud.killCamBox;
            cam->caption = hud.killCamText;
        }
    }

    if (hud.hitMarker != nullptr) {
        // The marker's parent is taken as the crosshair. A marker without one still gets its
        // HitMarker, but hurt->crosshair stays unset.
        engine::GameObject* crosshair = hud.hitMarker->transform().parent()
                                            ? &hud.hitMarker->transform().parent()->gameObject()
                                            : nullptr;
        if (crosshair != nullptr) {
            hurt->crosshair = crosshair->AddComponent<engine::CanvasGroup>();
        }
        auto* marker = hud.hitMarker->gameObject().AddComponent<HitMarker>();
        marker->marker = hud.hitMarker;
        // BuildPlayer adds PlayerShots to the root near its end, so the lookup relies on a
        // finished player.
        marker->shots = parts.root ? parts.root->GetComponent<PlayerShots>() : nullptr;
    }

    // Returning here keeps the hurt and hit feedback wired above.
    if (parts.weapons == nullptr) {
        engine::Log::Warning(
            "AddPlayerFeedback: the player has no weapon set; no ammunition "
            "read-out");
        return;
    }
    AmmoReadOut* ammo = BuildAmmoPanel(ui, hud.canvas, *parts.weapons);
    if (hud.presentation == HudPresentation::Desktop) {
        ammo->reloadKey = "R";
    }
    if (hud.ui != nullptr) {
        hud.ui->Controls.emplace_back(&ammo->gameObject());  // hidden with the HUD's controls
    }
}

}  // namespace skirmish
