#pragma once

#include <functional>
#include <optional>

namespace skirmish::engine {

class Engine;

// A reading of the battery. `level` runs from 0 (empty) to 1 (full); a platform that knows no
// level (a desktop on mains power, a driver that will not say) reports a negative one.
struct BatteryReading {
    float level = -1.0f;
    // Taking charge now; a full battery resting on the charger does not count.
    bool charging = false;

    bool known() const { return level >= 0.0f; }
};

// SDL's power states (SDL_PowerState) and percentage (-1: unknown) as a reading. Kept apart from
// the call so every state can be tested without the machine's own battery.
BatteryReading BatteryFromPowerInfo(int sdlPowerState, int percent);
// What SDL reports of this machine's battery now.
BatteryReading ReadSdlBattery();
// The machine's system memory in megabytes, from SDL; none when SDL cannot say.
std::optional<int> ReadSdlSystemMemory();

// The device's facts, for the status panels. What the panels read goes through here, so that a
// port fills in its own sources and a test its fixtures. Graphics memory has no query outside
// the GL driver: the render layer, which alone talks to GL, reports what its driver knows
// (nothing in a headless run, or with a driver that offers no such query).
class DeviceStatus {
public:
    explicit DeviceStatus(Engine&) {}

    std::function<BatteryReading()> battery = ReadSdlBattery;
    std::function<std::optional<int>()> systemMemoryMegabytes = ReadSdlSystemMemory;
    std::optional<int> graphicsMemoryMegabytes;
};

}  // namespace skirmish::engine
