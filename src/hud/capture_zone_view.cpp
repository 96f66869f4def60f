/*
 * Counts the living members of teams 1 and 2 inside the zone and colours the zone and its status
 * text accordingly. Update recounts from scratch over the triggerCheck components it finds,
 * HolderOf turns the two counts into a holder, and the holder picks both colour and wording. The
 * wording treats team 1 as the viewer's side.
 */
#include "hud/capture_zone_view.h"

#include <string>

#include "combat/k_health.h"
#include "match/k_player_stats.h"
#include "match/trigger_check.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/kit/first_person_player.h"
#include "platform/scene_draw/mesh_renderer.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {

constexpr engine::Color kEmpty{0.55f, 0.57f, 0.6f, 1.0f};
constexpr engine::Color kContested{1.0f, 0.85f, 0.3f, 1.0f};

// K_Health has the say when it is present; FirstPersonPlayer is asked only without it. An object
// with neither counts as alive.
bool Alive(const engine::GameObject& combatant) {
    if (const auto* health = combatant.GetComponent<K_Health>()) {
        return !health->isdead;
    }
    if (const auto* player = combatant.GetComponent<engine::FirstPersonPlayer>()) {
        return !player->isDead();
    }
    return true;
}

}  // namespace

// The larger side holds the zone, so 2 against 1 is Team1, not Contested; only equal counts above
// zero, such as 2 and 2, are contested. The zero test has to come first because 0 and 0 are equal
// too.
ZoneHolder HolderOf(int team1Inside, int team2Inside) {
    if (team1Inside == 0 && team2Inside == 0) {
        return ZoneHolder::Nobody;
    }
    if (team1Inside == team2Inside) {
        return ZoneHolder::Contested;
    }
    return team1Inside > team2Inside ? ZoneHolder::Team1 : ZoneHolder::Team2;
}

void CaptureZoneView::Update() {
    // Indexed directly by team number, so slot 0 stays unused.
    int inside[3] = {0, 0, 0};
    for (const triggerCheck* check : engine().FindObjectsOfType<triggerCheck>()) {
        const K_PlayerStats* record = check->rp.get();
        // A combatant that is dead while its inZone flag is set must not hold the zone, and the
        // null test protects the read of _teamID below.
        if (!check->inZone || record == nullptr || !Alive(check->gameObject())) {
            continue;
        }
        // Keeps the index within the array: another team number could fall outside it, and such
        // combatants do not affect the holder.
        if (record->_teamID == 1 || record->_teamID == 2) {
            ++inside[record->_teamID];
        }
    }
    holder_ = HolderOf(inside[1], inside[2]);
    const engine::Color color = holder_ == ZoneHolder::Team1       ? team1Color
                                : holder_ == ZoneHolder::Team2     ? team2Color
                                : holder_ == ZoneHolder::Contested ? kContested
                                                                   : kEmpty;
    for (const engine::Ref<engine::MeshRenderer>& piece : painted) {
        if (engine::MeshRenderer* r = piece.get()) {
            r->color = color;
        }
    }
    if (engine::Text* text = statusText.get()) {
        const std::string counts =
            "  (" + std::to_string(inside[1]) + " v " + std::to_string(inside[2]) + ")";
        switch (holder_) {
            case ZoneHolder::Nobody:
                text->text = "ZONE EMPTY: STAND IN IT TO SCORE";
                break;
            case ZoneHolder::Team1:
                text->text = "ZONE HELD BY YOUR TEAM" + counts;
                break;
            case ZoneHolder::Team2:
                text->text = "ZONE HELD BY THE ENEMY" + counts;
                break;
            case ZoneHolder::Contested:
                text->text = "ZONE CONTESTED" + counts;
                break;
        }
        // An empty zone gets white text instead of the grey used on the painted pieces.
        text->color = holder_ == ZoneHolder::Nobody ? engine::colors::white : color;
    }
}

}  // namespace skirmish
