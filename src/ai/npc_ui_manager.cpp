/*
 * Keeps a bot's team indicator, map marker and health bar in step with its K_PlayerStats record.
 * Enabling subscribes to the health events and starts a short wait that ends in a full refresh;
 * each hit or death repeats that refresh. Disabling drops both subscriptions.
 */
#include "ai/npc_ui_manager.h"

#include "ai/k_enemy_health_bar.h"
#include "combat/k_health.h"
#include "hud/mini_map_marker.h"
#include "hud/team_palette.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {
constexpr float kInitDelay = 0.11f;  // after the record is filled in at spawn
}

void NPCUiManager::OnEnable() {
    if (_healthComponent) {
        damageSub_ = _healthComponent->OnDamage.Subscribe([this] { OnDamage(); });
        deathSub_ = _healthComponent->OnDeath.Subscribe([this] { OnDeath(); });
    }
    // OnDeath hides the marker, so a bot enabled again needs it switched back on here.
    ShowMapMarker(true);
    if (_eHealthBar) {
        _eHealthBar->UpdateUI();
    }
    _rp = gameObject().GetComponent<K_PlayerStats>();
    // A hit during the wait already repaints from the record as it then stands; the delayed
    // refresh paints over that.
    StartRoutine(InitAfter(kInitDelay));
}

void NPCUiManager::OnDisable() {
    damageSub_.Reset();
    deathSub_.Reset();
}

engine::Routine NPCUiManager::InitAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    OnInit();
}

void NPCUiManager::OnInit() {
    UpdateEveryThing();
}

void NPCUiManager::UpdateEveryThing() {
    // Without a record nothing is repainted, and the marker stays as ShowMapMarker last left it.
    if (!_rp) {
        return;
    }
    const engine::Color color = _rp->teamcolor;
    const int team = _rp->_teamID;
    const bool shapes = TeamPalette::ColourBlindInMatch();
    if (teamindicator) {
        teamindicator->color = color;
        teamindicator->sprite = TeamPalette::TeamMarkerSprite(team, shapes);
    }
    if (mapMarker) {
        mapMarker->color = color;
        mapMarker->sprite = TeamPalette::MapMarkerSprite(team, shapes);
    }
    ShowMapMarker(true);
    if (_eHealthBar) {
        if (_eHealthBar->_healthBar) {
            _eHealthBar->_healthBar->color = color;
        }
        if (_eHealthBar->_nameText) {
            _eHealthBar->_nameText->text = _rp->_name;
            _eHealthBar->_nameText->color = color;
        }
    }
}

void NPCUiManager::OnDamage() {
    if (_eHealthBar) {
        _eHealthBar->UpdateUI();
    }
    UpdateEveryThing();
}

void NPCUiManager::OnDeath() {
    if (_eHealthBar) {
        _eHealthBar->UpdateUI();
    }
    UpdateEveryThing();
    // This has to follow UpdateEveryThing, which switches the marker on whenever there is a
    // record.
    ShowMapMarker(false);  // dead bots vanish from the map
}

void NPCUiManager::ShowMapMarker(bool shown) {
    if (mapMarker) {
        mapMarker->gameObject().SetActive(shown);
    }
}

}  // namespace skirmish
