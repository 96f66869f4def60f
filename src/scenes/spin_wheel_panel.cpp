/*
 * Builds the spin wheel screen: a wheel with one sector per prize, the buttons and timer beside
 * it, and a panel for the prize won. The wheel is made first, then the manager, which is given the
 * wheel and the controls, and last the prize panel, whose parts are stored in the wheel. The spin
 * and back buttons call the manager, while OK just hides the prize panel.
 */
#include "scenes/spin_wheel_panel.h"

#include <string>

#include "platform/anim/animation_curve.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/rect.h"
#include "rewards/spin_manager.h"
#include "rewards/spin_wheel.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

// Sizes the disc, wedges, spokes and rim and sets the pointer's height. The icon and label offsets
// on a spoke are fixed numbers that have to stay within half of it, 380.
constexpr float kWheelSize = 760.0f;
constexpr glm::vec2 kWheelAt{-280.0f, -40.0f};
constexpr engine::Color kSectorColors[] = {
    {0.85f, 0.24f, 0.22f, 1.0f}, {0.95f, 0.7f, 0.18f, 1.0f}, {0.2f, 0.55f, 0.85f, 1.0f},
    {0.25f, 0.7f, 0.35f, 1.0f},  {0.6f, 0.3f, 0.75f, 1.0f},  {0.95f, 0.5f, 0.2f, 1.0f},
};

// Sets the angle rather than adding to it; negative degrees turn clockwise.
void Turn(GameObject& object, float degrees) {
    object.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

// The easing curves a turn picks from: all start at rest angle 0 and end at 1, with no
// overshoot, so the wheel never swings past the drawn sector and back.
std::vector<engine::AnimationCurve> WheelCurves() {
    // A key is time, value, slope in and slope out. As cubic Hermite curves the last two are 2t -
    // t^2 and 1 - (1 - t)^3: they start fast and reach 0.75 and 0.875 at half time. A start slope
    // above 3 with this flat end would pass 1 and come back.
    return {
        engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f),
        engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}),
        engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}),
    };
}

// The wheel: a wedge, an icon and a label per sector on a disc that turns as a whole.
SpinWheel* BuildWheel(HudLayout& ui, GameObject& panel, const std::vector<KV_Reward>& prizes) {
    GameObject* wheelObject = ui.Object("Wheel", &panel, kCentre, kWheelAt, glm::vec2(kWheelSize));
    auto* wheel = wheelObject->AddComponent<SpinWheel>();
    wheel->prize = prizes;
    wheel->animationCurves = WheelCurves();
    const int count = static_cast<int>(prizes.size());
    // An empty prize list skips the loop below but must not divide by zero here.
    const float angle = count > 0 ? 360.0f / static_cast<float>(count) : 360.0f;
    // An odd count uses five of the six colours. With seven sectors, six colours would give sector
    // 6 the colour of its neighbour, sector 0; with five it gets colour 1.
    const std::size_t palette = std::size(kSectorColors) - (count % 2 == 1 ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Sector i sits clockwise from the top, centred angle x i away from the pointer.
        engine::Image* wedge =
            ui.Picture("Sector" + n, wheelObject, kCentre, {0.0f, 0.0f}, glm::vec2(kWheelSize),
                       "wheel_disc", kSectorColors[static_cast<std::size_t>(i) % palette]);
        wedge->fillMethod = engine::Image::FillMethod::Radial360;
        wedge->fillAmount = 1.0f / static_cast<float>(count);
        wedge->raycastTarget = false;
        // The fill runs clockwise from the wedge's own top, so turning it back by half a sector
        // centres it. With eight prizes the angle is 45: sector 0 is turned by 22.5 and covers
        // 22.5 on either side of the top, and sector 2 is turned by -67.5, which centres it 90
        // clockwise.
        Turn(wedge->gameObject(), angle * 0.5f - angle * static_cast<float>(i));
        // A spoke shares the wheel's centre, so a single turn carries its icon and label, placed
        // straight up at 270 and 185, to the middle of the sector and tilts them with it.
        GameObject* spoke =
            ui.Object("Spoke" + n, wheelObject, kCentre, {0.0f, 0.0f}, glm::vec2(kWheelSize));
        Turn(*spoke, -angle * static_cast<float>(i));
        engine::Image* icon =
            ui.Picture("Icon", spoke, kCentre, {0.0f, 270.0f}, {84.0f, 84.0f}, prizes[i]._sp);
        icon->raycastTarget = false;
        engine::Text* label = ui.Text("Label", spoke, kCentre, {0.0f, 185.0f}, {240.0f, 44.0f},
                                      prizes[i]._name, 26, engine::Text::Align::Center, true);
        // Added in loop order, so entry i belongs to prize i.
        wheel->_rewardSprites.emplace_back(icon);
        wheel->_rewardTexts.emplace_back(label);
    }
    ui.Picture("Rim", wheelObject, kCentre, {0.0f, 0.0f}, glm::vec2(kWheelSize), "wheel_rim",
               engine::Color{0.95f, 0.82f, 0.4f, 1.0f})
        ->raycastTarget = false;
    ui.Picture("Hub", wheelObject, kCentre, {0.0f, 0.0f}, {110.0f, 110.0f}, "wheel_disc",
               engine::Color{0.12f, 0.13f, 0.17f, 1.0f});
    ui.Picture("HubStar", wheelObject, kCentre, {0.0f, 0.0f}, {70.0f, 70.0f}, "star", kGold);
    // The pointer stays put above the wheel's top.
    ui.Picture("Pointer", &panel, kCentre, kWheelAt + glm::vec2(0.0f, kWheelSize * 0.5f + 10.0f),
               {64.0f, 80.0f}, "wheel_pointer", kGold);
    return wheel;
}

// What the spin won: shown once the wheel has stopped, until OK.
void BuildPrizePanel(HudLayout& ui, GameObject& panel, SpinWheel& wheel) {
    GameObject* prize = ui.Panel("PrizePanel", &panel, kCentre, kWheelAt, {620.0f, 500.0f}, false,
                                 engine::Color{0.06f, 0.07f, 0.1f, 1.0f}, kRounded);
    ui.Text("YouWon", prize, kTop, {0.0f, -70.0f}, {600.0f, 70.0f}, "YOU WON", 54,
            engine::Text::Align::Center, true)
        ->color = kGold;
    engine::Image* icon = ui.Picture("PrizeIcon", prize, kCentre, {0.0f, 40.0f}, {150.0f, 150.0f});
    engine::Text* name = ui.Text("PrizeName", prize, kCentre, {0.0f, -90.0f}, {600.0f, 60.0f}, "",
                                 44, engine::Text::Align::Center, true);
    // The callback keeps a Ref and tests it, so a click after the panel is gone does nothing.
    GameObject* ok = ui.Button("PrizeOk", prize, kBottom, {0.0f, 70.0f}, "OK",
                               [target = engine::Ref<GameObject>(prize)] {
                                   if (target) {
                                       target->SetActive(false);
                                   }
                               });
    ok->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    wheel.rewardPanel = prize;
    wheel.rewardPanelsprite = icon;
    wheel.rewardPaneltext = name;
}

}  // namespace

SpinManager* BuildSpinWheelPanel(engine::Scene& scene, GameObject& canvas,
                                 const std::vector<KV_Reward>& prizes, float freeSpinHours) {
    HudLayout ui(scene);
    GameObject* panel = ui.Panel("SpinPanel", &canvas, kCentre, {0.0f, 0.0f}, kBackdrop, false,
                                 engine::Color{0.05f, 0.07f, 0.12f, 1.0f});
    ui.Text("SpinTitle", panel, kTop, {0.0f, -70.0f}, {1200.0f, 80.0f}, "SPIN WHEEL", 60,
            engine::Text::Align::Center, true);
    SpinWheel* wheel = BuildWheel(ui, *panel, prizes);

    GameObject* side =
        ui.Object("SpinControls", panel, kCentre, {460.0f, -40.0f}, {520.0f, 640.0f});
    auto* manager = side->AddComponent<SpinManager>();
    // Hours to milliseconds: 24 hours become 86,400,000.
    manager->TimeToOpen = freeSpinHours * 3600.0f * 1000.0f;
    manager->_spinPanel = panel;
    manager->_spinWheel = wheel;

    // Both spin buttons have the same place and size, so they would cover each other if shown
    // together; the paid one is switched off below. Their callbacks hold a plain pointer to the
    // manager, which lives on the buttons' parent object.
    GameObject* free = ui.Button("FreeSpin", side, kTop, {0.0f, -120.0f}, "FREE SPIN",
                                 [manager] { manager->UseFreeSpin(); }, {440.0f, 110.0f});
    free->GetComponent<engine::Image>()->color = engine::Color{0.2f, 0.65f, 0.3f, 1.0f};
    free->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    GameObject* paid = ui.Button("PaidSpin", side, kTop, {0.0f, -120.0f}, "SPIN",
                                 [manager] { manager->UsePaidSpin(); }, {440.0f, 110.0f});
    ui.Picture("PriceCoin", paid, kRight, {-110.0f, 0.0f}, {54.0f, 54.0f}, "coin");
    // Taken from the wheel's constant, so the price shown follows it.
    ui.Text("Price", paid, kRight, {-45.0f, 0.0f}, {80.0f, 50.0f},
            std::to_string(SpinWheel::kSpinPrice), 30, engine::Text::Align::Center, true);
    paid->SetActive(false);
    manager->FreeSpinBtn = free;
    manager->SpinBtn = paid;

    ui.Text("NextFreeSpin", side, kCentre, {0.0f, 110.0f}, {500.0f, 50.0f}, "NEXT FREE SPIN IN",
            28);
    manager->timeText = ui.Text("FreeSpinTime", side, kCentre, {0.0f, 55.0f}, {500.0f, 60.0f}, "",
                                44, engine::Text::Align::Center, true);
    GameObject* needCoins = ui.Panel("NeedCoins", side, kCentre, {0.0f, -60.0f}, {480.0f, 80.0f},
                                     false, engine::Color{0.6f, 0.12f, 0.12f, 0.92f}, kRounded);
    ui.Text("NeedCoinsText", needCoins, kCentre, {0.0f, 0.0f}, {460.0f, 70.0f}, "NOT ENOUGH COINS",
            32);
    manager->_needCoinsNotice = needCoins;
    GameObject* back = ui.Button("SpinBack", side, kBottom, {0.0f, 40.0f}, "BACK",
                                 [manager] { manager->CloseSpinPanel(); });
    back->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Back;

    BuildPrizePanel(ui, *panel, *wheel);
    // The manager belongs to the SpinControls object; the caller gets a pointer to it, not
    // ownership.
    return manager;
}

}  // namespace skirmish
