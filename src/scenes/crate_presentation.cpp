/*
 * Builds the pieces of the unlock presentation and hands them to an ItemVisualizer, which keeps
 * the references it needs to run them. A helper makes the crate with its animation, and the main
 * function adds the backdrop, headline, count and CLOSE around it. The visualizer goes on the
 * root, not on the panel that is shown and hidden. The crate must be built before the stand
 * variant is set up, because that variant's callback takes hold of it.
 */
#include "scenes/crate_presentation.h"

#include "loadout/crate_animation.h"
#include "loadout/item_visualizer.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/rect.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

constexpr engine::Color kWood{0.55f, 0.36f, 0.18f, 1.0f};
constexpr engine::Color kWoodLight{0.68f, 0.46f, 0.24f, 1.0f};
constexpr engine::Color kBand{0.28f, 0.2f, 0.12f, 1.0f};
constexpr engine::Color kMetal{0.78f, 0.74f, 0.62f, 1.0f};
// The crate is 300 high, so with its middle 150 below the panel's it spans -300 to 0 and leaves
// the upper half to the item and its name at 290.
constexpr glm::vec2 kCrateAt{0.0f, -150.0f};

// The box and its lid, with the light and the item's view behind the box's front so the item
// seems to come up out of it.
CrateAnimation* BuildCrate(HudLayout& ui, GameObject* panel, ItemVisualizer& visualizer) {
    GameObject* crate = ui.Object("Crate", panel, kCentre, kCrateAt, {420.0f, 300.0f});
    // At 900 by 900 the burst reaches far past the 420 by 300 crate, so neither it nor its glow is
    // a raycast target. Its own colour starts at alpha 0.
    engine::Image* burst = ui.Picture("Burst", crate, kCentre, {0.0f, 40.0f}, {900.0f, 900.0f},
                                      "star", engine::Color{1.0f, 0.86f, 0.35f, 0.0f});
    burst->raycastTarget = false;
    engine::Image* glow =
        ui.Picture("Glow", &burst->gameObject(), kCentre, {0.0f, 0.0f}, {520.0f, 520.0f},
                   "wheel_disc", engine::Color{1.0f, 0.95f, 0.7f, 0.55f});
    glow->raycastTarget = false;
    // Made before the box and the lid because later siblings draw on top; built after them, the
    // item would pass in front of the crate.
    GameObject* item = ui.Object("ItemView", crate, kCentre, {0.0f, 0.0f}, {280.0f, 280.0f}, false);
    engine::Image* icon = ui.Picture("ItemIcon", item, kCentre, {0.0f, 0.0f}, {260.0f, 260.0f}, {});
    icon->raycastTarget = false;
    GameObject* body =
        ui.Panel("Box", crate, kCentre, {0.0f, -40.0f}, {380.0f, 220.0f}, true, kWood, kRounded);
    // The bands lie at -70, 0 and 70; in a box 220 high the outer two are centred 40 from its
    // edges.
    for (int i = 0; i < 3; ++i) {
        ui.Panel("Plank" + std::to_string(i), body, kCentre,
                 {0.0f, -70.0f + 70.0f * static_cast<float>(i)}, {360.0f, 8.0f}, true, kBand);
    }
    ui.Panel("Hasp", body, kTop, {0.0f, -30.0f}, {60.0f, 50.0f}, true, kMetal, kRounded);
    // The box's top edge is at -40 + 110 = 70 and the lid's lower edge at 95 - 35 = 60, so they
    // overlap by 10 and no gap shows while the crate is shut.
    GameObject* lid =
        ui.Panel("Lid", crate, kCentre, {0.0f, 95.0f}, {420.0f, 70.0f}, true, kWoodLight, kRounded);
    ui.Panel("LidBand", lid, kCentre, {0.0f, 0.0f}, {400.0f, 10.0f}, true, kBand);

    // Sits on the crate object itself: the stand variant reaches the crate through this
    // component's gameObject().
    auto* anim = crate->AddComponent<CrateAnimation>();
    anim->lid = lid->GetComponent<engine::UiRect>();
    anim->lidFade = lid->AddComponent<engine::CanvasGroup>();
    anim->burst = burst->gameObject().GetComponent<engine::UiRect>();
    anim->burstImage = burst;
    anim->item = item->GetComponent<engine::UiRect>();
    visualizer.itemUIObject = item;
    visualizer.itemImage = icon;
    return anim;
}

}  // namespace

ItemVisualizer* BuildCratePresentation(engine::Scene& scene, GameObject& canvas,
                                       const std::vector<GameObject*>& hideWhileOpen,
                                       bool standBehind) {
    HudLayout ui(scene);
    GameObject* root = ui.Object("CratePresentation", &canvas, kCentre, {0.0f, 0.0f}, kScreen);
    auto* visualizer = root->AddComponent<ItemVisualizer>();
    GameObject* panel = ui.Panel("CratePanel", root, kCentre, {0.0f, 0.0f}, kBackdrop, false,
                                 engine::Color{0.03f, 0.04f, 0.07f, standBehind ? 0.45f : 0.94f});
    visualizer->_Panels = panel;
    for (GameObject* object : hideWhileOpen) {
        visualizer->_objects.emplace_back(object);
    }
    visualizer->_CrateAnim = BuildCrate(ui, panel, *visualizer);

    engine::Text* headline = ui.Text("Headline", panel, kTop, {0.0f, -90.0f}, {1400.0f, 90.0f}, "",
                                     64, engine::Text::Align::Center, true);
    headline->color = kGold;
    visualizer->_itemUnlockedText = headline;
    visualizer->_itemName = ui.Text("ItemName", panel, kCentre, {0.0f, 290.0f}, {1200.0f, 70.0f},
                                    "", 50, engine::Text::Align::Center, true);
    GameObject* count = ui.Object("Count", panel, kTop, {0.0f, -160.0f}, {300.0f, 50.0f});
    // The numbers are aligned towards the slash: this one ends at -5 and the total starts at 5, so
    // longer numbers grow outwards and the slash stays put.
    visualizer->_currentItemText = ui.Text("Current", count, kCentre, {-40.0f, 0.0f},
                                           {70.0f, 50.0f}, "", 34, engine::Text::Align::Right);
    ui.Text("Of", count, kCentre, {0.0f, 0.0f}, {30.0f, 50.0f}, "/", 34);
    visualizer->_totalItemsText = ui.Text("Total", count, kCentre, {40.0f, 0.0f}, {70.0f, 50.0f},
                                          "", 34, engine::Text::Align::Left);
    // The plain pointer in the callback relies on the button living under the root that carries
    // the visualizer.
    GameObject* close = ui.Button("CrateClose", panel, kBottom, {0.0f, 90.0f}, "CLOSE",
                                  [visualizer] { visualizer->ClosePanel(); }, {300.0f, 84.0f});
    close->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    close->SetActive(false);
    visualizer->_closeBtn = close;

    if (standBehind) {
        // The screen's stand already shows the item: the crate steps aside for it.
        GameObject* stand =
            ui.Object("StandView", panel, kCentre, {0.0f, 0.0f}, {10.0f, 10.0f}, false);
        // One small object stands in for both displayers, since the screen's own stand does the
        // showing.
        visualizer->_WeaponDisplayer = stand;
        visualizer->_playersDisplayer = stand;
        // Holds the crate by Ref and checks it on each call, so a crate that is gone is skipped.
        // The item passed in makes no difference here.
        visualizer->showOnStand =
            [crate = engine::Ref<GameObject>(&visualizer->_CrateAnim->gameObject())](
                const lastUnlockedItem&) {
                if (GameObject* c = crate.get()) {
                    c->SetActive(false);
                }
            };
    }
    return visualizer;
}

}  // namespace skirmish
