/*
 * Keeps a battery gauge up to date: enabling the component starts a routine that reads the
 * device's battery, updates whichever widgets are set, waits and repeats. Colour and text both go
 * through PercentOf, so they agree on the percentage.
 */
#include "app/battery_info.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/device/device_status.h"

namespace skirmish {

int BatteryInfo::PercentOf(float level) {
    return static_cast<int>(std::floor(level * 100.0f + 1e-3f));
}

std::string BatteryInfo::PercentText(float level) {
    // A made-up "-100%" would read as a broken gauge; the low colour and an empty bar already
    // say the level is not known.
    return level < 0.0f ? std::string("--%") : std::to_string(PercentOf(level)) + "%";
}

void BatteryInfo::OnEnable() {
    StartRoutine(Gauge());
}

engine::Routine BatteryInfo::Gauge() {
    while (true) {
        Refresh();
        co_await engine::WaitForSeconds(kRefreshSeconds);
    }
}

void BatteryInfo::Refresh() {
    const engine::BatteryReading reading = engine().Facility<engine::DeviceStatus>().battery();
    // The colour follows the whole percent: 51 is high, 50 and 21 are medium, 20 is low. An
    // unknown, negative level ends up low too, and the clamp below empties its bar.
    const int p = PercentOf(reading.level);
    const engine::Color color = p > 50 ? highColor : p > 20 ? mediumColor : lowColor;
    if (batteryBar) {
        batteryBar->SetFillAmount(std::clamp(reading.level, 0.0f, 1.0f));
        batteryBar->color = color;
    }
    if (batteryPercentage) {
        batteryPercentage->text = PercentText(reading.level);
    }
    if (chargingIndicator) {
        chargingIndicator->SetActive(reading.charging);
    }
}

}  // namespace skirmish
