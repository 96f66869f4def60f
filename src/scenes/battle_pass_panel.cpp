/*
 * Builds the battle pass panel as a tree of widgets and wires them to one BattlePassManager. The
 * builder makes the manager first and fills its fields as the widgets appear; the buttons call
 * back into it. Reward cards are not made here: the manager gets a template for each track and a
 * row to hold the cards. Cards, tier bar and scrolled content share one pitch per tier, which
 * keeps a tier's marker in line with its two rewards. The dialogs are built last, beside the main
 * content, so that it can be treated as the layer behind them.
 */
#include "scenes/battle_pass_panel.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/modal_panel.h"
#include "platform/ui/rect.h"
#include "progress/currency_ui.h"
#include "rewards/battle_pass_manager.h"
#include "rewards/battle_pass_reward_btn.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

constexpr glm::vec2 kRewardCard{150.0f, 170.0f};
constexpr float kSpacing = 20.0f;
// The distance from one tier to the next: 150 for the card plus 20 of spacing, 170. Rows, markers
// and content width all rest on it, so a change to the card's width or the spacing moves them
// together.
constexpr float kTierPitch = kRewardCard.x + kSpacing;
// With a width of 1190 the view shows exactly seven tiers of 170. Centred at x = 170 it starts at
// -425, which leaves 15 units to the tier side panel, whose right edge is at -440.
constexpr glm::vec2 kTracksAt{170.0f, 20.0f};
constexpr glm::vec2 kTracksSize{1190.0f, 470.0f};
constexpr engine::Color kFreeCard{0.14f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color kPremiumCard{0.32f, 0.22f, 0.08f, 1.0f};
constexpr engine::Color kClaimed{0.3f, 0.8f, 0.4f, 1.0f};
constexpr engine::Color kDialog{0.06f, 0.07f, 0.1f, 1.0f};

// A reward button as its track's template makes it. Both start locked: without the premium
// pass nothing refreshes the premium track, so it must look locked from the start.
engine::ObjectTemplate RewardTemplate(engine::Scene& scene, bool isFree) {
    // The callback keeps a reference to the scene and runs whenever a card is made from the
    // template, so the scene must outlive the template.
    return {
        isFree ? "FreeReward" : "PremiumReward", [&scene, isFree](GameObject& root) {
            HudLayout ui(scene);
            root.AddComponent<engine::UiRect>()->size = kRewardCard;
            auto* back = root.AddComponent<engine::Image>();
            back->sprite = RoundedSprite(kRewardCard);
            back->color = isFree ? kFreeCard : kPremiumCard;
            auto* outline = root.AddComponent<engine::Outline>();
            outline->effectColor = kGold;
            outline->effectDistance = {5.0f, 5.0f};
            // Off at first, so no card looks selected; the button receives the outline as its
            // _Selected mark.
            outline->SetEnabled(false);
            auto* button = root.AddComponent<BattlePassRewardBtn>();
            button->isfreeReward = isFree;
            button->_Selected = outline;
            // The raw pointer is enough here, as the listener sits on the same object as the
            // component it calls.
            root.AddComponent<engine::Button>()->AddListener(
                [button] { button->OnSelectReward(); });
            button->imageReward = ui.Picture("Icon", &root, kCentre, {0.0f, 20.0f}, {84.0f, 84.0f});
            // The icon lies over the card and would otherwise take the clicks meant for the card's
            // own button.
            button->imageReward->raycastTarget = false;
            GameObject* amount = ui.Panel("Amount", &root, kTopRight, {-34.0f, -18.0f},
                                          {70.0f, 30.0f}, true, kShadow, kRounded);
            button->_rewardAmountObj = amount;
            button->rewardAmountText =
                ui.Text("AmountText", amount, kCentre, {0.0f, 0.0f}, {70.0f, 30.0f}, "", 20);
            // CLAIM, the lock and CLAIMED share one place and size at the card's foot, so only one
            // of them should be active at a time. The template leaves just the lock showing.
            GameObject* claim = ui.Button("Claim", &root, kBottom, {0.0f, 26.0f}, "CLAIM",
                                          [button] { button->OnClaimBtn(); }, {130.0f, 40.0f});
            claim->GetComponent<engine::Image>()->color = engine::Color{0.2f, 0.6f, 0.3f, 1.0f};
            claim->SetActive(false);
            button->_claimBtn = claim;
            GameObject* lock = ui.Object("Locked", &root, kBottom, {0.0f, 26.0f}, {130.0f, 40.0f});
            ui.Picture("LockIcon", lock, kCentre, {0.0f, 0.0f}, {34.0f, 34.0f}, "lock")
                ->raycastTarget = false;
            button->_locked = lock;
            GameObject* claimed =
                ui.Object("Claimed", &root, kBottom, {0.0f, 26.0f}, {130.0f, 40.0f}, false);
            ui.Text("ClaimedText", claimed, kCentre, {0.0f, 0.0f}, {130.0f, 40.0f}, "CLAIMED", 22)
                ->color = kClaimed;
            button->_claimed = claimed;
        }};
}

// A row of reward buttons in the scrolled content, laid out left to right.
GameObject* Row(HudLayout& ui, GameObject* content, const char* name, float y) {
    GameObject* row = ui.Object(name, content, kLeft, {0.0f, y}, {10.0f, kRewardCard.y});
    // A left pivot makes the row start at the content's left edge and grow to the right. The width
    // of 10 given above is therefore no limit on where the cards are placed.
    row->GetComponent<engine::UiRect>()->pivot = {0.0f, 0.5f};
    auto* layout = row->AddComponent<engine::LayoutGroup>();
    layout->direction = engine::LayoutGroup::Direction::Horizontal;
    layout->spacing = kSpacing;
    // Half a spacing before the first card puts its middle at 10 + 75 = 85, which is half a pitch
    // and so the x of the first tier marker.
    layout->padding = {kSpacing * 0.5f, 0.0f};
    return row;
}

// The bar along the tiers with a marker and number at each tier's middle.
void TierBar(HudLayout& ui, GameObject* content, BattlePassManager& pass, int tiers) {
    // One pitch per tier, the same width as the scrolled content: ten tiers give 1700, and the bar
    // is centred at 850.
    const float width = kTierPitch * static_cast<float>(tiers);
    GameObject* bar = ui.Panel("TierBar", content, kLeft, {width * 0.5f, 0.0f}, {width, 14.0f},
                               true, engine::Color{0.15f, 0.16f, 0.2f, 1.0f});
    engine::Image* fill = ui.Picture("TierFill", bar, kCentre, {0.0f, 0.0f}, {width, 14.0f}, {},
                                     pass._highLightColor);
    // The fill is as large as the bar and is revealed from empty by fillAmount, so progress is
    // shown by changing that fraction and not the size.
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    pass._tierFillbar = fill;
    for (int i = 0; i < tiers; ++i) {
        // The middle of tier i: 85 for the first, 255 for the second, 425 for the third. Card i
        // has its middle at 10 + 170 * i + 75, the same value.
        const float x = kTierPitch * (static_cast<float>(i) + 0.5f);
        engine::Image* marker = ui.Picture("Marker" + std::to_string(i), content, kLeft, {x, 0.0f},
                                           {48.0f, 48.0f}, "wheel_disc", pass._normalColor);
        marker->raycastTarget = false;
        ui.Text("Number", &marker->gameObject(), kCentre, {0.0f, 0.0f}, {48.0f, 48.0f},
                std::to_string(i + 1), 22, engine::Text::Align::Center, true);
        // Appended in tier order, so index i is the marker that carries the number i + 1.
        pass._tierMarkers.emplace_back(marker);
    }
}

// The shared frame of both dialogs, made inactive. The caller adds the buttons and hands the
// dialog to the manager.
GameObject* Dialog(HudLayout& ui, GameObject* panel, const std::string& name,
                   const std::string& title, const std::string& body) {
    GameObject* dialog =
        ui.Panel(name, panel, kCentre, {0.0f, 0.0f}, {860.0f, 480.0f}, false, kDialog, kRounded);
    ui.Text("Title", dialog, kTop, {0.0f, -60.0f}, {800.0f, 70.0f}, title, 48,
            engine::Text::Align::Center, true)
        ->color = kGold;
    ui.Text("Body", dialog, kCentre, {0.0f, 40.0f}, {780.0f, 180.0f}, body, 28);
    return dialog;
}

// The buttons hold a reference to the manager itself, not to this function's parameter, so they
// stay valid after the return for as long as the manager lives.
void UpgradePanel(HudLayout& ui, GameObject* panel, BattlePassManager& pass) {
    GameObject* upgrade =
        Dialog(ui, panel, "UpgradePanel", "PREMIUM PASS",
               "Opens the premium track: every premium reward of the tiers you have reached, and "
               "of every tier you reach later. Bought once, kept for good.");
    GameObject* price = ui.Object("Price", upgrade, kCentre, {0.0f, -70.0f}, {300.0f, 60.0f});
    ui.Picture("Gem", price, kCentre, {-50.0f, 0.0f}, {52.0f, 52.0f}, "gem");
    // Taken from the manager's constant, so the price on the panel follows a change to it.
    ui.Text("Gems", price, kCentre, {30.0f, 0.0f}, {120.0f, 60.0f},
            std::to_string(BattlePassManager::kPremiumPassGems), 40, engine::Text::Align::Left,
            true);
    ui.Button("BuyPremium", upgrade, kBottom, {-150.0f, 60.0f}, "BUY",
              [&pass] { pass.UnlockPremiumBattlePass(); })
        ->GetComponent<engine::Button>()
        ->navigation = engine::Button::Navigation::Default;
    // Cancelling only hides the dialog and does not go through the manager. The Ref lets the press
    // do nothing if the dialog is gone.
    ui.Button("CancelPremium", upgrade, kBottom, {150.0f, 60.0f}, "CANCEL",
              [ref = engine::Ref<GameObject>(upgrade)] {
                  if (GameObject* u = ref.get()) {
                      u->SetActive(false);
                  }
              })
        ->GetComponent<engine::Button>()
        ->navigation = engine::Button::Navigation::Back;
    GameObject* noGems = ui.Panel("NoGems", upgrade, kBottom, {0.0f, 150.0f}, {460.0f, 56.0f},
                                  false, engine::Color{0.6f, 0.12f, 0.12f, 0.95f}, kRounded);
    ui.Text("NoGemsText", noGems, kCentre, {0.0f, 0.0f}, {440.0f, 50.0f}, "NOT ENOUGH GEMS", 30);
    // Built hidden inside the dialog, so it can be seen only while the dialog itself is open.
    pass._noGemsNotice = noGems;
    pass._UpgradeBattlePassPanel = upgrade;
}

void AboutPanel(HudLayout& ui, GameObject* panel, BattlePassManager& pass) {
    GameObject* about = Dialog(
        ui, panel, "AboutPanel", "THE BATTLE PASS",
        "Every level you reach opens a tier. Claim its free reward at any time; with the "
        "premium pass, its premium reward too. CLAIM ALL takes every open reward, premium first.");
    ui.Button("CloseAbout", about, kBottom, {0.0f, 60.0f}, "CLOSE",
              [&pass] { pass.OnCloseBattlePassDetails(); })
        ->GetComponent<engine::Button>()
        ->navigation = engine::Button::Navigation::Default;
    pass._AboutBattlePassPanel = about;
}

}  // namespace

// Returns the manager, which belongs to its object in the scene; the caller must not delete it.
// Both tracks are copied into the manager's fields, and their sizes are also read here to lay out
// the tiers.
BattlePassManager* BuildBattlePassPanel(engine::Scene& scene, GameObject& canvas,
                                        const BattlePassRewards& freeTrack,
                                        const BattlePassRewards& premiumTrack) {
    HudLayout ui(scene);
    GameObject* panel = ui.Panel("BattlePassPanel", &canvas, kCentre, {0.0f, 0.0f}, kBackdrop,
                                 false, engine::Color{0.05f, 0.06f, 0.1f, 1.0f});
    // The manager's object wakes when the panel is first shown, and builds the tracks then.
    GameObject* front = ui.Object("PassFront", panel, kCentre, {0.0f, 0.0f}, kScreen);
    auto* pass = front->AddComponent<BattlePassManager>();
    // The manager sits on a child and gets the outer panel separately, because that panel holds
    // the dialogs as well as the main content.
    pass->_panel = panel;
    pass->_freeRewards = freeTrack;
    pass->_premiumRewards = premiumTrack;
    pass->_freeRewardPrefab = RewardTemplate(scene, true);
    pass->_premiumRewardPrefab = RewardTemplate(scene, false);

    ui.Text("PassTitle", front, kTop, {0.0f, -70.0f}, {800.0f, 80.0f}, "BATTLE PASS", 60,
            engine::Text::Align::Center, true);
    ui.Button("PassBack", front, kTopLeft, {160.0f, -70.0f}, "BACK",
              [pass] { pass->CloseBattlePass(); }, {200.0f, 70.0f})
        ->GetComponent<engine::Button>()
        ->navigation = engine::Button::Navigation::Back;
    GameObject* gems = ui.Panel("PassGems", front, kTopRight, {-150.0f, -70.0f}, {220.0f, 66.0f},
                                true, kPanel, kRounded);
    ui.Picture("Gem", gems, kLeft, {36.0f, 0.0f}, {46.0f, 46.0f}, "gem");
    gems->AddComponent<CurrencyUi>()->_gemsText =
        ui.Text("PassGemCount", gems, kLeft, {130.0f, 0.0f}, {140.0f, 50.0f}, "0", 30,
                engine::Text::Align::Left, true);

    // The player's tier and the selected reward, on the left.
    GameObject* side = ui.Panel("TierSide", front, kCentre, {-590.0f, 20.0f}, {300.0f, 470.0f},
                                true, kPanel, kRounded);
    ui.Text("TierCaption", side, kTop, {0.0f, -40.0f}, {280.0f, 40.0f}, "TIER", 28);
    pass->_currentTireText = ui.Text("Tier", side, kTop, {0.0f, -110.0f}, {280.0f, 100.0f}, "", 88,
                                     engine::Text::Align::Center, true);
    pass->_currentTireText->color = kGold;
    pass->_selectedItemImage =
        ui.Picture("Selected", side, kCentre, {0.0f, -50.0f}, {130.0f, 130.0f});
    pass->_selectedItemText = ui.Text("SelectedName", side, kBottom, {0.0f, 60.0f}, {290.0f, 60.0f},
                                      "", 26, engine::Text::Align::Center, true);

    GameObject* tracks = ui.Object("Tracks", front, kCentre, kTracksAt, kTracksSize);
    auto* scroll = tracks->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    pass->_sc = scroll;
    // The longer track sets the number of tiers: 30 free and 20 premium rewards give 30 tiers and
    // a content 5100 wide. Two empty tracks give no markers and a width of zero.
    const int tiers =
        static_cast<int>(std::max(freeTrack._rewards.size(), premiumTrack._rewards.size()));
    const float width = kTierPitch * static_cast<float>(tiers);
    GameObject* content =
        ui.Object("TrackContent", tracks, kLeft, {0.0f, 0.0f}, {width, kTracksSize.y});
    content->GetComponent<engine::UiRect>()->pivot = {0.0f, 0.5f};
    // The rows sit 125 above and below the bar. With cards 170 high each row begins 40 units from
    // the bar's middle, which clears the markers, as they reach only 24.
    pass->_freeRewardsContainer = Row(ui, content, "FreeTrack", 125.0f);
    TierBar(ui, content, *pass, tiers);
    pass->_premiumRewardsContainer = Row(ui, content, "PremiumTrack", -125.0f);
    // The captions are placed from the middle of the tracks: the row's outer edge is at 125 + 85 =
    // 210 and the caption's inner edge at 232 - 18 = 214, so the two do not touch.
    ui.Text("FreeCaption", front, kCentre, {kTracksAt.x, kTracksAt.y + 232.0f}, {400.0f, 36.0f},
            "FREE", 26, engine::Text::Align::Center, true);
    ui.Text("PremiumCaption", front, kCentre, {kTracksAt.x, kTracksAt.y - 232.0f}, {400.0f, 36.0f},
            "PREMIUM", 26, engine::Text::Align::Center, true)
        ->color = kGold;

    GameObject* claimAll = ui.Button("ClaimAll", front, kBottom, {0.0f, 90.0f}, "CLAIM ALL",
                                     [pass] { pass->OnCalimAllBtn(); }, {320.0f, 84.0f});
    claimAll->GetComponent<engine::Image>()->color = engine::Color{0.2f, 0.6f, 0.3f, 1.0f};
    claimAll->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    // Hidden until the manager, which is given the button next, shows it.
    claimAll->SetActive(false);
    pass->_claimAllBtn = claimAll;
    GameObject* upgrade = ui.Button("Upgrade", front, kBottom, {-420.0f, 90.0f}, "GET PREMIUM",
                                    [pass] { pass->OnUpgradeBattlePassBtn(); }, {320.0f, 84.0f});
    upgrade->GetComponent<engine::Image>()->color = engine::Color{0.75f, 0.55f, 0.12f, 1.0f};
    pass->_UpgradeBattlePassBtn = upgrade;
    ui.Button("About", front, kBottom, {420.0f, 90.0f}, "ABOUT",
              [pass] { pass->OnOpenBattlePassDetails(); }, {240.0f, 84.0f});

    // Parented to the outer panel and not to the front, so that the CanvasGroup added to the front
    // below covers the main content without covering the dialogs.
    UpgradePanel(ui, panel, *pass);
    AboutPanel(ui, panel, *pass);
    auto* modal = panel->AddComponent<engine::ModalPanel>();
    // Must come after both dialogs are built, since those calls fill the two manager fields read
    // here.
    modal->panels = {pass->_UpgradeBattlePassPanel, pass->_AboutBattlePassPanel};
    modal->behind = front->AddComponent<engine::CanvasGroup>();
    return pass;
}

}  // namespace skirmish
