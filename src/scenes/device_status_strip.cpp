/*
 * Lays out three read-outs side by side on one plate, each made by its own helper. A helper
 * creates a block, puts the component that supplies the figures on it, and gives that component
 * the texts and pictures to update. What is shown at first is a placeholder that stands until the
 * component writes to it.
 */
#include "scenes/device_status_strip.h"

#include "app/battery_info.h"
#include "app/connection_info.h"
#include "app/system_info_viewer.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

// The blocks' places add up to this width: memory spans 10 to 290, network 310 to 380 and battery
// 400 to 620. Widening one means moving those to its right.
constexpr glm::vec2 kStripSize{640.0f, 72.0f};
constexpr engine::Color kLabel{0.75f, 0.78f, 0.85f, 1.0f};

void MemoryReadOut(HudLayout& ui, GameObject* strip) {
    GameObject* block = ui.Object("Memory", strip, kLeft, {150.0f, 0.0f}, {280.0f, 64.0f});
    ui.Picture("Chip", block, kLeft, {22.0f, 0.0f}, {40.0f, 40.0f}, "memory_chip", kLabel);
    auto* viewer = block->AddComponent<SystemInfoViewer>();
    // Makes a label and its value on one line and returns only the value, the part the viewer
    // changes.
    const auto row = [&](const char* name, const char* label, float y) {
        ui.Text(std::string(name) + "Label", block, kLeft, {105.0f, y}, {110.0f, 30.0f}, label, 22,
                engine::Text::Align::Left)
            ->color = kLabel;
        return ui.Text(name, block, kLeft, {215.0f, y}, {110.0f, 30.0f}, "unknown", 22,
                       engine::Text::Align::Right);
    };
    viewer->_ram = row("Ram", "RAM MB", 14.0f);
    viewer->_vga = row("Vga", "VGA MB", -14.0f);
}

void NetworkIndicator(HudLayout& ui, GameObject* strip) {
    GameObject* block = ui.Object("Network", strip, kLeft, {345.0f, 0.0f}, {70.0f, 64.0f});
    // Added before the pictures because the signal's starting colour is read from it.
    auto* info = block->AddComponent<ConnectionInfo>();
    info->wifiIndicator = ui.Picture("Signal", block, kCentre, {0.0f, 2.0f}, {56.0f, 42.0f},
                                     "signal", info->noSignal);
    // Until the first answer there is no signal to speak of.
    info->noSignalIndicator =
        &ui.Picture("NoSignal", block, kCentre, {18.0f, -14.0f}, {28.0f, 28.0f}, "no_signal",
                    engine::Color{0.95f, 0.3f, 0.3f, 1.0f})
             ->gameObject();
}

void BatteryGauge(HudLayout& ui, GameObject* strip) {
    GameObject* block = ui.Object("Battery", strip, kLeft, {510.0f, 0.0f}, {220.0f, 64.0f});
    // Comes first for the same reason: the bar starts in the gauge's lowColor.
    auto* gauge = block->AddComponent<BatteryInfo>();
    GameObject* body = ui.Object("Body", block, kLeft, {50.0f, 0.0f}, {84.0f, 42.0f});
    // The bar sits inside the frame's walls, so a full battery fills the frame and no more.
    gauge->batteryBar =
        ui.Picture("Bar", body, kCentre, {-3.5f, 0.0f}, {64.0f, 25.0f}, {}, gauge->lowColor);
    // Made after the bar so that the frame draws over it, with the bolt after both. The bar, 64
    // wide and shifted 3.5 left, keeps 6.5 clear on the left and 13.5 on the right.
    ui.Picture("Frame", body, kCentre, {0.0f, 0.0f}, {84.0f, 42.0f}, "battery_frame");
    GameObject* charging = &ui.Picture("Charging", body, kCentre, {-3.5f, 0.0f}, {30.0f, 30.0f},
                                       "charging_bolt", kGold)
                                ->gameObject();
    charging->SetActive(false);
    gauge->chargingIndicator = charging;
    gauge->batteryPercentage = ui.Text("Percentage", block, kLeft, {150.0f, 0.0f}, {90.0f, 40.0f},
                                       "--%", 26, engine::Text::Align::Left);
}

}  // namespace

GameObject* BuildDeviceStatusStrip(engine::Scene& scene, GameObject* parent) {
    HudLayout ui(scene);
    // The offsets run to the plate's middle, so half its size is added to the margins: -344 and
    // -52 leave 24 at the right and 16 at the top.
    GameObject* strip = ui.Panel("DeviceStatus", parent, kTopRight,
                                 {-kStripSize.x * 0.5f - 24.0f, -kStripSize.y * 0.5f - 16.0f},
                                 kStripSize, true, kPanel, kRounded);
    MemoryReadOut(ui, strip);
    NetworkIndicator(ui, strip);
    BatteryGauge(ui, strip);
    return strip;
}

}  // namespace skirmish
