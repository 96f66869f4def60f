// Domination's zone as the player sees it: painted in the colour of the side with more living
// combatants inside, and named on the HUD with the count of each side.
#include <gtest/gtest.h>

#include "combat/k_health.h"
#include "hud/capture_zone_view.h"
#include "match/k_player_stats.h"
#include "match/trigger_check.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene_draw/mesh_renderer.h"
#include "platform/ui/widgets.h"

namespace skirmish {
namespace {

TEST(CaptureZoneView, TheSideWithMoreInsideHoldsTheZone) {
    struct Case {
        int team1, team2;
        ZoneHolder holder;
    };
    // Equal numbers have two meanings: 0 against 0 is an empty zone held by nobody, while 2
    // against 2 is contested. The empty case therefore has to be told apart before the two counts
    // are compared.
    for (const Case c : {Case{0, 0, ZoneHolder::Nobody}, Case{1, 0, ZoneHolder::Team1},
                         Case{1, 3, ZoneHolder::Team2}, Case{2, 2, ZoneHolder::Contested}}) {
        EXPECT_EQ(HolderOf(c.team1, c.team2), c.holder) << c.team1 << " v " << c.team2;
    }
}

TEST(CaptureZoneView, PaintsTheZoneAndNamesItsHolderCountingTheLivingOnly) {
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("zone");
    auto* zone = scene.CreateObject("CaptureZone");
    // Kept inactive while its parts are attached, so the view first becomes active with its
    // painted mesh and its status text already in place.
    zone->SetActive(false);
    auto* view = zone->AddComponent<CaptureZoneView>();
    auto* flag = zone->AddComponent<engine::MeshRenderer>();
    view->painted.emplace_back(flag);
    view->statusText = scene.CreateObject("Status")->AddComponent<engine::Text>();
    zone->SetActive(true);
    // Makes a combatant whose inZone flag is set directly, so no collider or movement is needed.
    // It returns the health component so that the test can mark that combatant dead later.
    const auto combatant = [&](int team, bool inside) {
        auto* o = scene.CreateObject("Soldier");
        o->AddComponent<K_PlayerStats>()->_teamID = team;
        auto* health = o->AddComponent<K_Health>();
        auto* check = o->AddComponent<triggerCheck>();
        check->rp = o->GetComponent<K_PlayerStats>();
        check->inZone = inside;
        return health;
    };
    combatant(1, true);
    combatant(2, false);  // outside: does not count
    engine.RunFrames(1);
    EXPECT_EQ(view->holder(), ZoneHolder::Team1);
    // Compared with the view's own setting, so the team colour can be changed without touching the
    // test.
    EXPECT_EQ(flag->color, view->team1Color);
    EXPECT_EQ(view->statusText->text, "ZONE HELD BY YOUR TEAM  (1 v 0)");

    // This makes it 1 against 1, and the next arrival makes it 1 against 2.
    K_Health* second = combatant(2, true);
    engine.RunFrames(1);
    EXPECT_EQ(view->holder(), ZoneHolder::Contested);
    combatant(2, true);
    engine.RunFrames(1);
    EXPECT_EQ(view->holder(), ZoneHolder::Team2);
    EXPECT_EQ(view->statusText->text, "ZONE HELD BY THE ENEMY  (1 v 2)");
    // The dead soldier's inZone flag stays true, so only the check for the living can bring the
    // count back to 1 against 1.
    second->isdead = true;  // a body lying in the zone holds nothing
    engine.RunFrames(1);
    EXPECT_EQ(view->holder(), ZoneHolder::Contested);
}

}  // namespace
}  // namespace skirmish
