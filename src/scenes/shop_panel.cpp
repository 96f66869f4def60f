/*
 * Builds the shop's widgets under a canvas and wires them to the ShopManager that sits on the
 * panel object. The offer cards, wallet and BACK hang from a "ShopFront" child, while the notices
 * and the already-owned question hang from the panel itself, so the front can be blocked without
 * blocking the question. A click on a card goes to that card's ShopItemBtn, which holds its offer
 * and a pointer to the manager. The order of the steps matters: the manager comes before the cards
 * that point to it, and the dialogue before the modal that refers to it.
 */
#include "scenes/shop_panel.h"

#include <string>

#include "loadout/shop_item_btn.h"
#include "loadout/shop_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/modal_panel.h"
#include "progress/currency_ui.h"
#include "scenes/hud_layout.h"
#include "scenes/scene_videos.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

// Odd on purpose of the layout: kColumns / 2 is an integer division, so five columns get the
// offsets -2 to 2 and the row is centred. An even count would sit half a pitch to the left.
constexpr int kColumns = 5;
constexpr glm::vec2 kCard{250.0f, 250.0f};
// Centre to centre, so cards of 250 stand 20 apart. Three rows take 2 * 270 + 250 = 790 of the
// grid's 820 units; a sixteenth offer would start a fourth row below it.
constexpr float kPitch = 270.0f;
constexpr engine::Color kCardColor{0.13f, 0.16f, 0.23f, 1.0f};
constexpr engine::Color kNotice{0.6f, 0.12f, 0.12f, 0.95f};

// A price box along a card's bottom: a picture and the number beside it.
GameObject* PriceBox(HudLayout& ui, GameObject* card, const std::string& name,
                     const std::string& icon, const std::string& caption) {
    // A card's price boxes share this one spot, so two active at once would cover each other.
    GameObject* box = ui.Panel(name, card, kBottom, {0.0f, 30.0f}, {200.0f, 44.0f}, true,
                               engine::Color{0.05f, 0.06f, 0.09f, 0.9f}, kRounded);
    // The box and its icon let the pointer through, so a click on the price still lands on the
    // card's button.
    box->GetComponent<engine::Image>()->raycastTarget = false;
    if (!icon.empty()) {
        ui.Picture("Icon", box, kLeft, {30.0f, 0.0f}, {36.0f, 36.0f}, icon)->raycastTarget = false;
    }
    if (!caption.empty()) {
        ui.Text("Caption", box, kLeft, {50.0f, 0.0f}, {80.0f, 40.0f}, caption, 20,
                engine::Text::Align::Left);
    }
    return box;
}

ShopItemBtn* OfferCard(HudLayout& ui, GameObject* grid, ShopManager& shop, const ShopItem& offer,
                       int index) {
    // Offer 7 has column 7 % 5 - 2 = 0 and row 7 / 5 = 1, which puts it at (0, -270), the middle
    // of the second row.
    const glm::vec2 at{kPitch * static_cast<float>(index % kColumns - kColumns / 2),
                       -kPitch * static_cast<float>(index / kColumns)};
    // Positions are of a widget's centre, so half the card's height is taken off to bring the
    // first row's top edge level with the grid's.
    GameObject* card =
        ui.Panel("Offer" + std::to_string(index), grid, kTop, at + glm::vec2(0.0f, -kCard.y * 0.5f),
                 kCard, true, kCardColor, kRounded);
    auto* button = card->AddComponent<ShopItemBtn>();
    button->_item = offer;
    // A raw pointer is enough because the card lives under the panel that carries the manager.
    button->_shop = &shop;
    // The title first: it is the card's label for the focus and for scripted clicks.
    button->_titleText = ui.Text("Title", card, kTop, {0.0f, -30.0f}, {240.0f, 40.0f}, "", 24,
                                 engine::Text::Align::Center, true);
    button->_itemImg = ui.Picture("Icon", card, kCentre, {0.0f, 10.0f}, {110.0f, 110.0f});
    button->_itemImg->raycastTarget = false;
    button->_CoinsPriceObj = PriceBox(ui, card, "CoinsPrice", "coin", {});
    button->_GemsPriceObj = PriceBox(ui, card, "GemsPrice", "gem", {});
    button->_AdcountObj = PriceBox(ui, card, "VideoPrice", {}, "VIDEOS");
    button->_RewardObj = PriceBox(ui, card, "RewardOnly", {}, {});
    ui.Text("Where", button->_RewardObj.get(), kCentre, {0.0f, 0.0f}, {200.0f, 40.0f},
            "IN THE BATTLE PASS", 18);
    // One price text on the card itself serves the coin and gem boxes alike: it shares their
    // height of 30 and stands right of their icons. It is made after them so that it is drawn on
    // top.
    button->_priceText = ui.Text("Price", card, kBottom, {45.0f, 30.0f}, {120.0f, 44.0f}, "", 26,
                                 engine::Text::Align::Center, true);
    GameObject* owned = ui.Panel("Owned", card, kTopRight, {-50.0f, -72.0f}, {96.0f, 30.0f}, false,
                                 kGold, kRounded);
    ui.Text("OwnedText", owned, kCentre, {0.0f, 0.0f}, {96.0f, 30.0f}, "OWNED", 18)->color =
        engine::Color{0.1f, 0.08f, 0.02f, 1.0f};
    button->_ownedBadge = owned;
    // The listener holds a bare pointer to a component of its own object, so the two go together.
    card->AddComponent<engine::Button>()->AddListener([button] { button->OnBtnClick(); });
    return button;
}

GameObject* Notice(HudLayout& ui, GameObject* panel, const std::string& name,
                   const std::string& text) {
    // Hidden at first. The notices share one place at the panel's bottom, outside the front.
    GameObject* notice =
        ui.Panel(name, panel, kBottom, {0.0f, 70.0f}, {560.0f, 80.0f}, false, kNotice, kRounded);
    ui.Text("Text", notice, kCentre, {0.0f, 0.0f}, {540.0f, 70.0f}, text, 32);
    return notice;
}

// Asked before a skin or character the player owns is paid for again: it would only cost.
void OwnedDialogue(HudLayout& ui, GameObject* panel, ShopManager& shop) {
    GameObject* dialogue = ui.Panel("OwnedDialogue", panel, kCentre, {0.0f, 0.0f}, {760.0f, 360.0f},
                                    false, engine::Color{0.06f, 0.07f, 0.1f, 1.0f}, kRounded);
    ui.Text("OwnedTitle", dialogue, kTop, {0.0f, -50.0f}, {700.0f, 60.0f}, "ALREADY OWNED", 44,
            engine::Text::Align::Center, true)
        ->color = kGold;
    // Left empty here and kept by the manager, as the wording depends on the item being asked
    // about.
    shop._ownedDialogueText =
        ui.Text("OwnedBody", dialogue, kCentre, {0.0f, 20.0f}, {680.0f, 120.0f}, "", 28);
    ui.Button("BuyAgain", dialogue, kBottom, {-150.0f, 60.0f}, "BUY AGAIN",
              [&shop] { shop.ConfirmBuyAgain(); });
    // CANCEL carries the Default navigation, so the answer that costs nothing is the default one.
    ui.Button("KeepIt", dialogue, kBottom, {150.0f, 60.0f}, "CANCEL",
              [&shop] { shop.CancelBuyAgain(); })
        ->GetComponent<engine::Button>()
        ->navigation = engine::Button::Navigation::Default;
    shop._ownedDialogue = dialogue;
}

}  // namespace

ShopManager* BuildShopPanel(engine::Scene& scene, GameObject& canvas,
                            const std::vector<ShopItem>& offers, const SceneVideos& videos) {
    HudLayout ui(scene);
    GameObject* panel = ui.Panel("ShopPanel", &canvas, kCentre, {0.0f, 0.0f}, kBackdrop, false,
                                 engine::Color{0.05f, 0.07f, 0.11f, 1.0f});
    auto* shop = panel->AddComponent<ShopManager>();
    shop->_panel = panel;
    ui.Text("ShopTitle", panel, kTop, {0.0f, -70.0f}, {800.0f, 80.0f}, "SHOP", 60,
            engine::Text::Align::Center, true);
    GameObject* front = ui.Object("ShopFront", panel, kCentre, {0.0f, 0.0f}, kScreen);
    // The grid is 820 high and placed by its centre, so 150 + 410 puts its top edge 150 below the
    // top, clear of the title.
    GameObject* grid =
        ui.Object("Offers", front, kTop, {0.0f, -150.0f - 410.0f}, {1400.0f, 820.0f});
    for (std::size_t i = 0; i < offers.size(); ++i) {
        // The buttons are kept in the order of `offers`, the same order that sets their places in
        // the grid.
        shop->_buttons.emplace_back(OfferCard(ui, grid, *shop, offers[i], static_cast<int>(i)));
    }
    GameObject* back = ui.Button("ShopBack", front, kTopLeft, {160.0f, -70.0f}, "BACK",
                                 [shop] { shop->CloseShop(); }, {200.0f, 70.0f});
    back->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Back;

    GameObject* bar = ui.Panel("ShopWallet", front, kTopRight, {-260.0f, -70.0f}, {440.0f, 66.0f},
                               true, kPanel, kRounded);
    auto* wallet = bar->AddComponent<CurrencyUi>();
    ui.Picture("Coin", bar, kLeft, {36.0f, 0.0f}, {46.0f, 46.0f}, "coin");
    wallet->_coinsText = ui.Text("ShopCoins", bar, kLeft, {130.0f, 0.0f}, {140.0f, 50.0f}, "0", 30,
                                 engine::Text::Align::Left, true);
    ui.Picture("Gem", bar, kLeft, {250.0f, 0.0f}, {46.0f, 46.0f}, "gem");
    wallet->_gemsText = ui.Text("ShopGems", bar, kLeft, {345.0f, 0.0f}, {140.0f, 50.0f}, "0", 30,
                                engine::Text::Align::Left, true);

    shop->_noCoinsNotice = Notice(ui, panel, "NoCoins", "NOT ENOUGH COINS");
    shop->_noGemsNotice = Notice(ui, panel, "NoGems", "NOT ENOUGH GEMS");
    // The same object goes to the manager and to the video callback below, so it has to exist
    // before either is set.
    GameObject* noVideo = Notice(ui, panel, "NoVideo", "NO VIDEO AVAILABLE, TRY AGAIN LATER");
    shop->_noVideoNotice = noVideo;
    shop->showRewardedVideo = CompletedOrNotice(videos, noVideo);
    OwnedDialogue(ui, panel, *shop);
    // The grid takes no clicks while the question is up.
    auto* modal = panel->AddComponent<engine::ModalPanel>();
    // Reads the field that OwnedDialogue has just filled; set up any earlier, the modal would
    // watch an empty reference.
    modal->panel = shop->_ownedDialogue;
    modal->behind = front->AddComponent<engine::CanvasGroup>();
    return shop;
}

}  // namespace skirmish
