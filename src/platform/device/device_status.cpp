#include "platform/device/device_status.h"

#include <SDL2/SDL_cpuinfo.h>
#include <SDL2/SDL_power.h>

namespace skirmish::engine {

BatteryReading BatteryFromPowerInfo(int sdlPowerState, int percent) {
    BatteryReading reading;
    switch (sdlPowerState) {
        case SDL_POWERSTATE_ON_BATTERY:
        case SDL_POWERSTATE_CHARGING:
        case SDL_POWERSTATE_CHARGED:
            // SDL says -1 when it knows the state but not the level; anything past 100 is a
            // driver's error, read as full rather than as a battery over-full.
            reading.level =
                percent < 0 ? -1.0f : static_cast<float>(percent > 100 ? 100 : percent) / 100.0f;
            break;
        default:  // SDL_POWERSTATE_UNKNOWN, SDL_POWERSTATE_NO_BATTERY
            reading.level = -1.0f;
            break;
    }
    reading.charging = sdlPowerState == SDL_POWERSTATE_CHARGING;
    return reading;
}

BatteryReading ReadSdlBattery() {
    int seconds = -1;
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(&seconds, &percent);
    return BatteryFromPowerInfo(state, percent);
}

std::optional<int> ReadSdlSystemMemory() {
    const int megabytes = SDL_GetSystemRAM();
    if (megabytes <= 0) {
        return std::nullopt;
    }
    return megabytes;
}

}  // namespace skirmish::engine
