/*
 * Builds the reward offers on a canvas and wires each control to one RewardAdPanels component that
 * sits on the offers panel. A press on a paying control goes to RequestRewardedVideo, and the
 * callbacks handed to it lead back to the component: one pays, one reports a skipped video, one
 * reports that there was none. The second chance takes two steps, since its first button only asks
 * the component for the offer and WATCH there asks for the video. The notices, the chance panel
 * and the countdown are made here and handed over through the component's fields.
 */
#include "scenes/reward_ad_panels_view.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "rewards/offer_countdown.h"
#include "rewards/reward_ad_panels.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

constexpr glm::vec2 kOfferSize{560.0f, 120.0f};

// Makes one notice on the canvas itself rather than on the offers panel, so it doesn't depend on
// that panel being shown. All notices share the same place near the top. `label` is optional: it
// returns the text object to a caller that has to change the words later.
GameObject* Notice(HudLayout& ui, GameObject& canvas, const std::string& name,
                   const std::string& text, engine::Color color, engine::Text** label = nullptr) {
    GameObject* notice =
        ui.Panel(name, &canvas, kTop, {0.0f, -200.0f}, {900.0f, 110.0f}, false, color, kRounded);
    engine::Text* t = ui.Text(name + "Text", notice, kCentre, {0.0f, 0.0f}, {880.0f, 100.0f}, text,
                              38, engine::Text::Align::Center, true);
    if (label) {
        *label = t;
    }
    return notice;
}

}  // namespace

RewardAdPanels* BuildRewardAdPanels(engine::Scene& scene, GameObject& canvas,
                                    RewardedVideoRequest video) {
    HudLayout ui(scene);
    GameObject* offers =
        ui.Panel("RewardOffers", &canvas, kCentre, {0.0f, -40.0f}, {720.0f, 640.0f}, true,
                 engine::Color{0.06f, 0.08f, 0.12f, 0.95f}, kRounded);
    ui.Text("OffersTitle", offers, kTop, {0.0f, -60.0f}, {700.0f, 70.0f}, "FREE REWARDS", 50,
            engine::Text::Align::Center, true);
    ui.Text("OffersHint", offers, kTop, {0.0f, -120.0f}, {700.0f, 44.0f},
            "WATCH A VIDEO TO THE END", 28);
    // The component comes before the controls because their callbacks need a reference to it. Its
    // own fields are filled further down, once the notices and the chance panel exist.
    auto* panels = offers->AddComponent<RewardAdPanels>();
    // The callbacks hold this reference and test it on every use, so an answer that comes when the
    // component is gone does nothing.
    const engine::Ref<RewardAdPanels> target(panels);
    // The closures outlive this function, so they share ownership of the one request instead of
    // pointing at the parameter.
    auto request = std::make_shared<RewardedVideoRequest>(std::move(video));
    // A control that pays `paid` for a completed video, and shows the notices otherwise.
    const auto offer = [request, target](void (RewardAdPanels::*paid)(),
                                         void (RewardAdPanels::*noVideo)()) {
        return [request, target, paid, noVideo] {
            // Turns a member function into a plain callback. A null `op` gives a callback that
            // does nothing, which lets a control pass nullptr when it needs no extra step.
            const auto run = [target](void (RewardAdPanels::*op)()) {
                return [target, op] {
                    if (target && op) {
                        (target.get()->*op)();
                    }
                };
            };
            // For FREE COINS a completed video runs FreeCoinsAdd and a skipped one SkippedAd. With
            // no video, NoAdAvailable runs, and the null `noVideo` after it does nothing.
            RequestRewardedVideo(*request, run(paid), run(&RewardAdPanels::SkippedAd),
                                 [run, noVideo] {
                                     run (&RewardAdPanels::NoAdAvailable)();
                                     run(noVideo)();
                                 });
        };
    };
    GameObject* coins = ui.Button("FreeCoins", offers, kTop, {0.0f, -230.0f}, "FREE COINS",
                                  offer(&RewardAdPanels::FreeCoinsAdd, nullptr), kOfferSize);
    coins->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    ui.Picture("CoinsIcon", coins, kLeft, {60.0f, 0.0f}, {70.0f, 70.0f}, "coin");
    // The label is made from the constant, so it follows a change to the amount.
    ui.Text("CoinsAmount", coins, kRight, {-80.0f, 0.0f}, {140.0f, 50.0f},
            "+" + std::to_string(RewardAdPanels::kFreeCoins), 28);
    GameObject* spin = ui.Button("FreeSpinOffer", offers, kTop, {0.0f, -370.0f}, "FREE SPIN",
                                 offer(&RewardAdPanels::FreeSpin, nullptr), kOfferSize);
    ui.Picture("SpinIcon", spin, kLeft, {60.0f, 0.0f}, {70.0f, 70.0f}, "star", kGold);
    // Unlike the two offers above, this asks for no video. It only has the component make the
    // offer, and the video is requested by WATCH on the chance panel.
    ui.Button(
        "SecondChance", offers, kTop, {0.0f, -510.0f}, "SECOND CHANCE",
        [target] {
            if (target) {
                target->GetAChanceOnOut();
            }
        },
        kOfferSize);

    // Only the reward notice hands its label back: it starts empty, and the component gets the
    // label to fill in. The other two have fixed words.
    engine::Text* rewardText = nullptr;
    panels->Reward = Notice(ui, canvas, "RewardPanel", "", engine::Color{0.15f, 0.5f, 0.25f, 0.95f},
                            &rewardText);
    panels->rewardText = rewardText;
    panels->Skipped = Notice(ui, canvas, "SkippedPanel", "VIDEO SKIPPED: NO REWARD",
                             engine::Color{0.55f, 0.35f, 0.1f, 0.95f});
    panels->Failed = Notice(ui, canvas, "FailedPanel", "NO VIDEO AVAILABLE, TRY LATER",
                            engine::Color{0.6f, 0.12f, 0.12f, 0.95f});

    // The second chance: a video to go on, declined by NO THANKS or by letting the time run out.
    GameObject* chance =
        ui.Panel("ExtraChancePanel", &canvas, kCentre, {0.0f, 0.0f}, {900.0f, 560.0f}, false,
                 engine::Color{0.05f, 0.06f, 0.09f, 1.0f});
    ui.Text("ChanceTitle", chance, kTop, {0.0f, -70.0f}, {860.0f, 70.0f}, "SECOND CHANCE?", 54,
            engine::Text::Align::Center, true)
        ->color = kGold;
    ui.Text("ChanceHint", chance, kTop, {0.0f, -140.0f}, {860.0f, 44.0f},
            "WATCH A VIDEO TO FIGHT ON", 30);
    GameObject* timer = ui.Object("ChanceTimer", chance, kCentre, {0.0f, 10.0f}, {700.0f, 90.0f});
    auto* countdown = timer->AddComponent<OfferCountdown>();
    // Switched off before its bar, label and listener are set, so that it doesn't run while the
    // panel is being built. The component receives it as TimerAnim.
    countdown->SetEnabled(false);
    countdown->bar = ui.Picture("ChanceBar", timer, kBottom, {0.0f, 10.0f}, {700.0f, 26.0f},
                                "health_bar", kGold);
    countdown->label = ui.Text("ChanceSeconds", timer, kTop, {0.0f, -10.0f}, {200.0f, 60.0f}, "",
                               48, engine::Text::Align::Center, true);
    // Running out of time takes the same path as pressing NO THANKS.
    countdown->AddListener([target] {
        if (target) {
            target->NoThanks();
        }
    });
    // With no video to show, the player gets the notice first and the offer is then declined
    // through NoThanks. A skipped video runs SkippedAd alone.
    GameObject* watch = ui.Button(
        "ChanceWatch", chance, kBottom, {-190.0f, 80.0f}, "WATCH",
        offer(&RewardAdPanels::GiveChanceOnVideo, &RewardAdPanels::NoThanks), {320.0f, 100.0f});
    watch->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    // The two buttons are 320 wide and centred 190 to either side of the middle, which leaves a
    // gap of 60 between them.
    GameObject* no = ui.Button("ChanceNo", chance, kBottom, {190.0f, 80.0f}, "NO THANKS",
                               [target] {
                                   if (target) {
                                       target->NoThanks();
                                   }
                               },
                               {320.0f, 100.0f});
    no->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Back;
    panels->ExtraChancePanel = chance;
    panels->TimerAnim = countdown;
    return panels;
}

}  // namespace skirmish
