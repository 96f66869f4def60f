/*
 * Builds the shared frame of the item selection screens: a lit 3D stand, and a canvas with the
 * wallet, item list, item texts, unlock controls, dialogs and loading bar. BuildSelectionScreen
 * creates the objects and returns raw pointers to them in a SelectionScreen; the scene holds the
 * objects, so the pointers are good only while they exist there. The caller's manager is then
 * handed those pointers and decides which controls to show, while clicks travel back through the
 * SelectionActions callbacks. BuildListButton is separate and dresses an object supplied by the
 * caller as one entry of the list.
 */
#include "scenes/selection_screen.h"

#include "app/loading.h"
#include "data/asset_registry.h"
#include "loadout/item_visualizer.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/light.h"
#include "platform/scene_draw/mesh_renderer.h"
#include "platform/scene_draw/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "player/touch_rotation_mouse_x.h"
#include "progress/currency_manager.h"
#include "progress/currency_ui.h"
#include "scenes/crate_presentation.h"
#include "scenes/hud_layout.h"

namespace skirmish {

namespace {

using engine::GameObject;
using namespace hud_style;

constexpr engine::Color kRoom{0.09f, 0.11f, 0.15f, 1.0f};
constexpr engine::Color kCoins{0.95f, 0.72f, 0.15f, 1.0f};
constexpr engine::Color kGems{0.35f, 0.75f, 0.95f, 1.0f};
constexpr engine::Color kVideo{0.55f, 0.35f, 0.85f, 1.0f};
constexpr engine::Color kChosen{0.25f, 0.65f, 0.3f, 1.0f};

// The room: a dark backdrop, a key light from the front left, a rim from behind, and a round
// stand whose top turns.
GameObject* BuildRoom(engine::Scene& scene, const SelectionLayout& layout) {
    // These are the current render settings, not a part of the scene, so the fog and ambient
    // values set here replace whatever was in force before.
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.fog = false;
    look.ambient = {0.45f, 0.47f, 0.55f, 1.0f};
    GameObject* camera = scene.CreateObject("StandCamera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = kRoom;
    cam->fieldOfView = 40.0f;
    camera->transform().SetPosition({0.0f, layout.cameraHeight, layout.cameraDistance});
    // Aims at the stand's axis. With the default layout the eye is at height 1.3 and looks at 1.0
    // from 4.2 away, a downward tilt of about 4 degrees.
    camera->transform().LookAt({0.0f, layout.lookHeight, 0.0f});
    GameObject* sun = scene.CreateObject("KeyLight");
    sun->AddComponent<engine::Light>(engine::Light::Type::Directional, engine::colors::white, 1.1f);
    sun->transform().SetEulerAngles({40.0f, 150.0f, 0.0f});
    GameObject* rim = scene.CreateObject("RimLight");
    // Negative z is the far side of the stand from the camera, so this light catches the model's
    // outline from behind.
    rim->transform().SetPosition({0.0f, 2.5f, -2.0f});
    rim->AddComponent<engine::Light>(engine::Light::Type::Point,
                                     engine::Color{0.6f, 0.75f, 1.0f, 1.0f}, 1.5f, 6.0f);
    GameObject* stand = scene.CreateObject("Stand");
    stand->AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cylinder,
                                              glm::vec3(1.6f, 0.12f, 1.6f),
                                              engine::Color{0.22f, 0.24f, 0.28f, 1.0f});
    // Lowered by half its 0.12 height, which puts the top face at y = 0, the level the
    // placeholder's standHeight is measured from.
    stand->transform().SetPosition({0.0f, -0.06f, 0.0f});
    GameObject* ring = scene.CreateObject("StandRing", &stand->transform());
    ring->AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cylinder,
                                             glm::vec3(1.7f, 0.06f, 1.7f),
                                             engine::Color{0.95f, 0.7f, 0.2f, 1.0f})
        ->unlit = true;
    // Local to the stand, so the ring's centre ends up at y = -0.10. Being 0.1 wider than the
    // stand, it shows as a glowing edge around the foot.
    ring->transform().SetLocalPosition({0.0f, -0.04f, 0.0f});
    // The turntable is an object of its own without a mesh. Dragging turns it and whatever is
    // parented to it, while the stand and its ring stay still.
    GameObject* turntable = scene.CreateObject("Turntable");
    turntable->AddComponent<TouchRotationMouseX>();
    return turntable;
}

// A message box that starts hidden; whoever needs the message activates it, and its OK button
// hides it again. The button holds a Ref, so a click does nothing once the dialog is gone.
GameObject* Dialog(HudLayout& ui, GameObject* canvas, const char* name, const std::string& text) {
    GameObject* dialog =
        ui.Panel(name, canvas, kCentre, {0.0f, 0.0f}, {720.0f, 300.0f}, false, kPanel, kRounded);
    ui.Text("Message", dialog, kTop, {0.0f, -80.0f}, {660.0f, 80.0f}, text, 38);
    GameObject* ok = ui.Button("OkButton", dialog, kBottom, {0.0f, 70.0f}, "OK",
                               [ref = engine::Ref<GameObject>(dialog)] {
                                   if (GameObject* d = ref.get()) {
                                       d->SetActive(false);
                                   }
                               });
    ok->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    return dialog;
}

// A button with a fixed caption on the left and an amount on the right. The button's own label is
// left empty because these two texts replace it. `price` is an out parameter and must not be null;
// the amount is blank until the caller's manager writes it.
GameObject* PriceButton(HudLayout& ui, GameObject* parent, const char* name, glm::vec2 at,
                        const std::string& label, engine::Color color, engine::Text** price,
                        std::function<void()> onClick) {
    GameObject* b = ui.Button(name, parent, kBottom, at, {}, std::move(onClick), {380.0f, 84.0f});
    b->GetComponent<engine::Image>()->color = color;
    ui.Text("What", b, kLeft, {100.0f, 0.0f}, {200.0f, 60.0f}, label, 30, engine::Text::Align::Left,
            true);
    *price = ui.Text("Price", b, kRight, {-80.0f, 0.0f}, {150.0f, 60.0f}, {}, 34,
                     engine::Text::Align::Right, true);
    return b;
}

}  // namespace

// Needs a screen that BuildSelectionScreen has already filled in, because the canvas pointer is
// dereferenced here.
UnlockPresenter SelectionUnlockPresenter(engine::Scene& scene, const SelectionScreen& s) {
    // Nothing of the screen is hidden under the crate: showing its lists again would make them
    // show their current choice, not the item just unlocked. The crate's backdrop covers them
    // and takes the clicks while it is up.
    return BuildCratePresentation(scene, *s.canvas, {}, /*standBehind=*/true)->Presenter();
}

SelectionScreen BuildSelectionScreen(engine::Scene& scene, const SelectionLayout& layout,
                                     const SelectionActions& actions) {
    SelectionScreen s;
    // The wallet asset has to be in the current registry before this call, since the result is
    // dereferenced at once.
    scene.CreateObject("Wallet")->AddComponent<CurrencyManager>(
        *data::AssetRegistry::Current().Get<WalletData>());
    s.turntable = BuildRoom(scene, layout);
    // Parented to the turntable, so a model placed here turns with the drag.
    s.placeholder = scene.CreateObject("Placeholder", &s.turntable->transform());
    s.placeholder->transform().SetLocalPosition({0.0f, layout.standHeight, 0.0f});

    HudLayout ui(scene);
    s.canvas = ui.Object("SelectionCanvas", nullptr, kCentre, {0.0f, 0.0f}, kScreen);
    // Matches the canvas scale to kScreen, the size the positions below are laid out for.
    s.canvas->AddComponent<engine::Canvas>()->referenceHeight = kScreen.y;
    ui.Text("Title", s.canvas, kTopLeft, {390.0f, -60.0f}, {560.0f, 80.0f}, layout.title, 52,
            engine::Text::Align::Left, true);
    GameObject* wallet = ui.Panel("Wallet", s.canvas, kTopRight, {-260.0f, -60.0f}, {460.0f, 70.0f},
                                  true, kPanel, kRounded);
    auto* counters = wallet->AddComponent<CurrencyUi>();
    counters->_coinsText = ui.Text("Coins", wallet, kLeft, {220.0f, 0.0f}, {200.0f, 60.0f}, "0", 32,
                                   engine::Text::Align::Left);
    counters->_coinsText->color = kCoins;
    counters->_gemsText = ui.Text("Gems", wallet, kRight, {-80.0f, 0.0f}, {140.0f, 60.0f}, "0", 32,
                                  engine::Text::Align::Left);
    counters->_gemsText->color = kGems;
    ui.Text("CoinsLabel", wallet, kLeft, {60.0f, 0.0f}, {100.0f, 60.0f}, "COINS", 22)->color =
        kCoins;
    ui.Text("GemsLabel", wallet, kCentre, {0.0f, 0.0f}, {100.0f, 60.0f}, "GEMS", 22)->color = kGems;

    // The list on the left, the item's story on the right, the controls under the stand.
    s.list = ui.Object("List", s.canvas, kTopLeft, {210.0f, -150.0f}, {380.0f, 800.0f});
    // The pivot moves to the top edge, so the column hangs from its position: its top is 150 below
    // the canvas top, and the 800 units of height run downwards from there. In x it is still
    // centred, so a width of 380 at 210 covers 20 to 400.
    s.list->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    auto* stack = s.list->AddComponent<engine::LayoutGroup>();
    stack->spacing = 10.0f;
    s.info = ui.Object("Info", s.canvas, kTopRight, {-300.0f, -150.0f}, {520.0f, 700.0f});
    s.info->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    s.nameText = ui.Text("ItemName", s.info, kTop, {0.0f, -40.0f}, {520.0f, 70.0f}, {}, 44,
                         engine::Text::Align::Left, true);
    s.descriptionText = ui.Text("ItemDescription", s.info, kTop, {0.0f, -100.0f}, {520.0f, 50.0f},
                                {}, 26, engine::Text::Align::Left);

    GameObject* controls =
        ui.Object("UnlockControls", s.canvas, kBottom, {0.0f, 60.0f}, {1200.0f, 120.0f});
    const auto act = [&](std::function<void()> f) { return f; };
    s.controls.select = ui.Button("SelectBtn", controls, kBottom, {0.0f, 42.0f}, "SELECT",
                                  act(actions.select), {380.0f, 84.0f});
    s.controls.select->GetComponent<engine::Button>()->navigation =
        engine::Button::Navigation::Default;
    // Sits exactly where SELECT does, as its replacement for the item already chosen. The two are
    // alternatives, so only one should be active at a time.
    s.controls.selected = ui.Panel("SelectedBtn", controls, kBottom, {0.0f, 42.0f}, {380.0f, 84.0f},
                                   false, kChosen, kRounded);
    ui.Text("Label", s.controls.selected, kCentre, {0.0f, 0.0f}, {380.0f, 84.0f}, "SELECTED", 32,
            engine::Text::Align::Center, true);
    // Builds the click handler for one way of paying. The inner lambda takes its own copy of the
    // action and the type, because `actions` and this helper are gone by the time a click arrives.
    // An empty action is ignored.
    const auto unlock = [&](int type) {
        return [f = actions.unlock, type] {
            if (f) {
                f(type);
            }
        };
    };
    // Coins and videos stand side by side: 380 wide and centred at -200 and 200, they cover -390
    // to -10 and 10 to 390. The gems button and the reward tip use the centre and would overlap
    // both, so they are not meant to be shown together with this pair. The coin colour is darkened
    // to four fifths for the plate.
    s.controls.coins = PriceButton(ui, controls, "UnlockWithCoinsBtn", {-200.0f, 42.0f}, "COINS",
                                   kCoins * engine::Color{0.8f, 0.8f, 0.8f, 1.0f},
                                   &s.controls.coinsPrice, unlock(0));
    s.controls.ads = PriceButton(ui, controls, "UnlockWithAdsBtn", {200.0f, 42.0f}, "VIDEOS",
                                 kVideo, &s.controls.adsCount, unlock(1));
    s.controls.gems = PriceButton(ui, controls, "UnlockWithGemsBtn", {0.0f, 42.0f}, "GEMS", kGems,
                                  &s.controls.gemsPrice, unlock(2));
    s.controls.rewardTip = ui.Panel("UnlockWithRewardTip", controls, kBottom, {0.0f, 42.0f},
                                    {760.0f, 84.0f}, false, kPanel, kRounded);
    s.controls.rewardTipText =
        ui.Text("Tip", s.controls.rewardTip, kCentre, {0.0f, 0.0f}, {740.0f, 70.0f}, {}, 28);

    s.home = ui.Button("HomeBtn", s.canvas, kBottomLeft, {170.0f, 60.0f}, "HOME", actions.home,
                       {260.0f, 80.0f});
    // Always there, whichever of HOME and CONTINUE the way in shows.
    s.back = ui.Button("BackBtn", s.canvas, kTopLeft, {60.0f, -60.0f}, "<", actions.back,
                       {80.0f, 70.0f});
    s.back->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Back;
    s.next = ui.Button("NextBtn", s.canvas, kBottomRight, {-170.0f, 60.0f}, "CONTINUE",
                       actions.next, {260.0f, 80.0f});
    s.noCoins = Dialog(ui, s.canvas, "NoCashCoinsDialogue", "Not enough coins");
    s.noGems = Dialog(ui, s.canvas, "NoCashGemsDialogue", "Not enough gems");
    s.unlocked = Dialog(ui, s.canvas, "UnlockedDialogue", "Unlocked!");
    s.noVideo = Dialog(ui, s.canvas, "NoVideoDialogue", "No video to watch right now");

    // The panel starts hidden, so the Loading component goes on the canvas instead, where it is
    // not switched off along with the panel it controls.
    GameObject* panel = ui.Panel("LoadingPanel", s.canvas, kBottom, {0.0f, 140.0f},
                                 {1300.0f, 140.0f}, false, kPanel, kRounded);
    ui.Text("Loading", panel, kTop, {0.0f, -35.0f}, {600.0f, 50.0f}, "LOADING", 32);
    s.loading = s.canvas->AddComponent<Loading>();
    s.loading->loadingPanel = panel;
    s.loading->sliderBar =
        ui.Picture("LoadingBar", panel, kBottom, {0.0f, 30.0f}, {1200.0f, 30.0f}, "health_bar");
    // Starts empty, so the bar does not flash full when the panel first appears.
    s.loading->sliderBar->SetFillAmount(0.0f);
    return s;
}

// Expects a bare object: the rect, image, outline and button are all added here. The returned
// pointers belong to that object and its children and are valid only as long as those are.
ListButtonParts BuildListButton(GameObject& root, float width, float height,
                                std::function<void()> onClick) {
    HudLayout ui(root.scene());
    ListButtonParts p;
    p.root = &root;
    auto* rect = root.AddComponent<engine::UiRect>();
    rect->size = {width, height};
    p.background = root.AddComponent<engine::Image>();
    p.background->color = kPanel;
    p.background->sprite = RoundedSprite({width, height});
    // A bar along the left edge marks the highlighted item (the keyboard focus tints the whole
    // plate, so the two never fight over one colour).
    p.mark = ui.Picture("SelectionMark", &root, kLeft, {5.0f, 0.0f}, {10.0f, height - 12.0f}, {},
                        engine::colors::clear);
    // The bar lies over the plate, so it must let clicks through to the button beneath.
    p.mark->raycastTarget = false;
    auto* outline = root.AddComponent<engine::Outline>();
    outline->effectDistance = {4.0f, -4.0f};
    auto* button = root.AddComponent<engine::Button>();
    button->AddListener(std::move(onClick));
    // A square with a margin of 8 above and below. For a height of 100 it is 84 wide, centred at
    // 56, and so covers 14 to 98.
    p.icon = ui.Picture("Icon", &root, kLeft, {height * 0.5f + 6.0f, 0.0f},
                        {height - 16.0f, height - 16.0f});
    // The label fills what the icon leaves. For a 380 by 100 button it is 250 wide and centred at
    // 245, running from 120 to 370, which leaves 10 at the right edge.
    p.label =
        ui.Text("Label", &root, kLeft, {height + 20.0f + (width - height - 30.0f) * 0.5f, 0.0f},
                {width - height - 30.0f, height - 10.0f}, {}, 28, engine::Text::Align::Left, true);
    // A dark veil over the whole button with a "LOCKED" tag: locked items read as dimmed.
    p.lock = ui.Panel("Lock", &root, kCentre, {0.0f, 0.0f}, {width, height}, true,
                      engine::Color{0.0f, 0.0f, 0.0f, 0.45f}, RoundedSprite({width, height}));
    // The veil covers the whole button; if it caught clicks, a locked item could not be picked to
    // see its price.
    p.lock->GetComponent<engine::Image>()->raycastTarget = false;
    ui.Text("LockMark", p.lock, kRight, {-60.0f, 0.0f}, {110.0f, 40.0f}, "LOCKED", 20,
            engine::Text::Align::Right, true)
        ->color = engine::Color{0.95f, 0.75f, 0.2f, 1.0f};
    return p;
}

}  // namespace skirmish
