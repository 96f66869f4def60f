/*
 * Connects a match scene's ads to its HUD. One object holds the RewardedAdManager and the
 * MatchAdRequests that refers to it and to the match screen, and a completed video calls Rewards2x
 * on that screen. The HUD must be built first, since its canvas and UiManager are used here.
 */
#include "scenes/match_ads.h"

#include "ads/match_ad_requests.h"
#include "ads/rewarded_ad_manager.h"
#include "hud/ui_manager.h"
#include "platform/ads/ad_platform.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scenes/hud_layout.h"
#include "scenes/match_hud.h"

namespace skirmish {

using namespace hud_style;

void AddMatchAds(engine::Scene& scene, const MatchHud& hud) {
    if (engine::Engine::Current().Facility<engine::AdPlatform>().service() == nullptr ||
        hud.ui == nullptr) {
        return;
    }
    engine::GameObject* object = scene.CreateObject("RewardedAds");
    auto* rewarded = object->AddComponent<RewardedAdManager>();
    // A Ref and not a raw pointer, because the listener may run after the screen is gone; it then
    // does nothing.
    engine::Ref<UiManager> ui = hud.ui;
    rewarded->AddCompletedListener([ui] {
        if (UiManager* screen = ui.get()) {
            screen->Rewards2x();
        }
    });

    HudLayout layout(scene);
    // Opaque, over the result's numbers and its offer, so the message reads on its own.
    engine::GameObject* panel =
        layout.Panel("NoVideoPanel", hud.canvas, kCentre, {0.0f, -60.0f}, {860.0f, 380.0f}, false,
                     engine::Color{0.08f, 0.09f, 0.12f, 1.0f}, kRounded);
    layout.Text("Title", panel, kTop, {0.0f, -80.0f}, {780.0f, 60.0f}, "NO VIDEO RIGHT NOW", 48,
                engine::Text::Align::Center, true);
    layout.Text("Hint", panel, kTop, {0.0f, -150.0f}, {780.0f, 44.0f}, "Try again in a moment.",
                30);
    // Held the same way for the OK button, whose callback hides the panel only while it still
    // exists.
    engine::Ref<engine::GameObject> panelRef = panel;
    engine::GameObject* ok =
        layout.Button("NoVideoOk", panel, kBottom, {0.0f, 80.0f}, "OK", [panelRef] {
            if (engine::GameObject* p = panelRef.get()) {
                p->SetActive(false);
            }
        });
    ok->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    // The panel starts hidden and nothing in this function shows it, so the manager is given the
    // pointer.
    rewarded->_noAdPanel = panel;

    auto* requests = object->AddComponent<MatchAdRequests>();
    requests->ui = ui;
    requests->rewarded = rewarded;
}

}  // namespace skirmish
