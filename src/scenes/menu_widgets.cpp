/*
 * Builds the menus' common pieces on top of HudLayout, restyling what it returns for a 720-row
 * screen. A screen starts with MenuCanvas and places its buttons and labels under the object that
 * returns; the BACK button is a MenuButton with its own navigation, and the loading panel hands
 * its parts to a Loading object that drives them.
 */
#include "scenes/menu_widgets.h"

#include <utility>

#include "app/loading.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace skirmish {

using engine::GameObject;
using namespace hud_style;

GameObject* MenuCanvas(HudLayout& ui, const std::string& name, int order) {
    GameObject* canvas = ui.Object(name, nullptr, kCentre, {0.0f, 0.0f}, menu_style::kScreen);
    auto* root = canvas->AddComponent<engine::Canvas>();
    root->referenceHeight = menu_style::kScreen.y;
    root->sortingOrder = order;
    // The backdrop is wider than the screen so that wide windows show no bare edges, while the
    // content keeps to the 1280 units in the middle.
    GameObject* back = ui.Panel("Backdrop", canvas, kCentre, {0.0f, 0.0f}, menu_style::kBackdrop,
                                true, menu_style::kBackground);
    // Laid out on the 1280x720 screen in the middle, whatever the window's shape.
    return ui.Object("Screen", back, kCentre, {0.0f, 0.0f}, menu_style::kScreen);
}

GameObject* MenuButton(HudLayout& ui, const std::string& name, GameObject* parent, glm::vec2 anchor,
                       glm::vec2 position, const std::string& label, std::function<void()> onClick,
                       glm::vec2 size, engine::Color color) {
    GameObject* button = ui.Button(name, parent, anchor, position, label, std::move(onClick), size);
    // The image is used unchecked, so HudLayout's button must carry it on the button object
    // itself, not on a child.
    button->GetComponent<engine::Image>()->color = color;
    for (engine::Transform* child : button->transform().children()) {
        if (auto* text = child->gameObject().GetComponent<engine::Text>()) {
            // The label takes 45% of the button's height, cut to a whole number and capped at 30:
            // a height of 60 gives 27, 52 gives 23, and from about 67 up it stays at 30.
            text->fontSize = static_cast<int>(std::min(size.y * 0.45f, 30.0f));
        }
    }
    return button;
}

GameObject* MenuBackButton(HudLayout& ui, GameObject* parent, std::function<void()> onClick) {
    GameObject* back = MenuButton(ui, "BackButton", parent, kTopLeft, {100.0f, -50.0f}, "BACK",
                                  std::move(onClick), {160.0f, 52.0f}, menu_style::kBack);
    back->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Back;
    return back;
}

void MenuLoadingPanel(HudLayout& ui, GameObject* canvas, Loading& loading) {
    GameObject* panel = ui.Panel("LoadingPanel", canvas, kCentre, {0.0f, 0.0f},
                                 menu_style::kBackdrop, false, menu_style::kBackground);
    MenuLabel(ui, "Loading", panel, kCentre, {0.0f, 40.0f}, {600.0f, 60.0f}, "LOADING", 40);
    ui.Panel("BarBack", panel, kCentre, {0.0f, -30.0f}, {820.0f, 30.0f}, true, kPanel, kRounded);
    loading.loadingPanel = panel;
    // Centred on the bar's back and smaller by 20 by 10, which leaves a rim of 10 at the ends and
    // 5 above and below.
    loading.sliderBar = ui.Picture("LoadingBar", panel, kCentre, {0.0f, -30.0f}, {800.0f, 20.0f},
                                   "health_bar", kButton);
    // Starts empty to agree with the "0%" text below.
    loading.sliderBar->SetFillAmount(0.0f);
    loading.sliderBar->raycastTarget = false;
    loading.loadingText =
        MenuLabel(ui, "LoadingText", panel, kCentre, {0.0f, -80.0f}, {200.0f, 40.0f}, "0%", 26);
}

engine::Text* MenuLabel(HudLayout& ui, const std::string& name, GameObject* parent,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                        const std::string& text, int fontSize, engine::Text::Align align,
                        engine::Color color) {
    // The colour is not among the arguments passed to the layout's text, so it is set afterwards.
    engine::Text* label = ui.Text(name, parent, anchor, position, size, text, fontSize, align);
    label->color = color;
    return label;
}

}  // namespace skirmish
