/*
 * Builds three small scenes that show ads on their own, away from the menus. Each opener passes
 * its builder to Open, which registers it under one shared scene number and asks the engine to
 * load that scene. A builder lays out the common backdrop first and then adds its own controls.
 * Those reach the ads either through the AdsManager instance, looked up when needed, or through a
 * RewardedAdManager made in the scene itself.
 */
#include "scenes/ad_screens.h"

#include <memory>
#include <string>

#include "ads/ads_manager.h"
#include "ads/rewarded_ad_manager.h"
#include "ads/show_ad_when_ready.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "scenes/house_ad_views.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;

namespace {

// Past the menus' and maps' numbers: the screens are opened on their own.
constexpr int kAdScreenScene = 90;
constexpr engine::Color kBackground{0.07f, 0.09f, 0.13f, 1.0f};

// Returns the panel, not the canvas, so whatever a builder adds hangs under the backdrop.
engine::GameObject* Backdrop(HudLayout& ui, const std::string& title) {
    engine::GameObject* canvas =
        ui.Object("AdScreenCanvas", nullptr, kCentre, {0.0f, 0.0f}, kScreen);
    canvas->AddComponent<engine::Canvas>()->referenceHeight = kScreen.y;
    engine::GameObject* back =
        ui.Panel("Backdrop", canvas, kCentre, {0.0f, 0.0f}, kBackdrop, true, kBackground);
    ui.Text("Title", back, kTop, {0.0f, -90.0f}, {1200.0f, 80.0f}, title, 56);
    return back;
}

void BuildInterstitialScreen(engine::Scene& scene) {
    HudLayout ui(scene);
    engine::GameObject* back = Backdrop(ui, "BETWEEN SCREENS");
    auto* show = scene.CreateObject("ShowInterstitial")->AddComponent<ShowAdWhenReady>();
    show->kind = ShowAdWhenReady::Kind::Interstitial;
    ui.Button("AgainButton", back, kCentre, {0.0f, 0.0f}, "ANOTHER AD",
              [] {
                  // Looked up at each press, not when the scene is built. InstallAdServices adds
                  // no AdsManager with --ads off; a null instance leaves the press without effect.
                  if (AdsManager* ads = AdsManager::instance().get()) {
                      ads->ShowInter();
                  }
              },
              {360.0f, 90.0f});
}

void BuildRewardedScreen(engine::Scene& scene) {
    HudLayout ui(scene);
    engine::GameObject* back = Backdrop(ui, "FREE COINS");
    auto* rewarded = scene.CreateObject("RewardedAds")->AddComponent<RewardedAdManager>();
    engine::Text* paid = ui.Text("RewardsPaid", back, kCentre, {0.0f, 120.0f}, {900.0f, 60.0f},
                                 "Rewards paid: 0", 40);
    // Shared, because the listener outlives this function and copies of it must add to the same
    // number. It starts from zero each time the scene is built.
    auto count = std::make_shared<int>(0);
    engine::Ref<engine::Text> paidRef = paid;
    rewarded->AddCompletedListener([paidRef, count] {
        *count += 1;
        // If the label is gone the reward is still counted; only the text is left alone.
        if (engine::Text* text = paidRef.get()) {
            text->text = "Rewards paid: " + std::to_string(*count);
        }
    });
    engine::GameObject* noAd = ui.Panel("NoVideoPanel", back, kCentre, {0.0f, -150.0f},
                                        {760.0f, 110.0f}, false, kPanel, kRounded);
    ui.Text("Title", noAd, kCentre, {0.0f, 0.0f}, {700.0f, 60.0f}, "NO VIDEO RIGHT NOW", 40);
    // Built hidden, and this screen does not show it itself: it only hands the panel to the
    // manager.
    rewarded->_noAdPanel = noAd;
    engine::Ref<RewardedAdManager> ref = rewarded;
    ui.Button("WatchButton", back, kCentre, {0.0f, 0.0f}, "WATCH VIDEO",
              [ref] {
                  if (RewardedAdManager* r = ref.get()) {
                      r->ShowRewardedAd();
                  }
              },
              {360.0f, 90.0f});
    auto* show = scene.CreateObject("ShowRewarded")->AddComponent<ShowAdWhenReady>();
    show->kind = ShowAdWhenReady::Kind::Rewarded;
    // The same manager the button uses, and the one that carries the counter's listener.
    show->rewarded = rewarded;
}

void BuildBannerScreen(engine::Scene& scene) {
    HudLayout ui(scene);
    engine::GameObject* back = Backdrop(ui, "MORE GAMES");
    BuildHouseAdBanner(ui, back, kCentre, {0.0f, 80.0f});
    BuildHouseIconAd(ui, back, kCentre, {560.0f, 80.0f}, 0);
    if (AdsManager* ads = AdsManager::instance().get()) {
        ads->ShowBanner();
    }
}

// Takes a plain function pointer, so a builder cannot carry captured state. The scene must be
// registered before the load is asked for, since the load knows it only by number.
void Open(void (*build)(engine::Scene&)) {
    engine::Engine& engine = engine::Engine::Current();
    engine.RegisterScene(kAdScreenScene, "Ad screen", build);
    engine.LoadSceneAsync(kAdScreenScene);
}

}  // namespace

void OpenInterstitialScreen(const CommandLine&) {
    Open(BuildInterstitialScreen);
}

void OpenRewardedScreen(const CommandLine&) {
    Open(BuildRewardedScreen);
}

void OpenBannerScreen(const CommandLine&) {
    Open(BuildBannerScreen);
}

}  // namespace skirmish
