#include "platform/device/device_status.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

namespace skirmish::engine {
namespace {

TEST(DeviceStatusTest, BatteryReadingsFromSdlsPowerStates) {
    struct Case {
        SDL_PowerState state;
        int percent;
        float level;
        bool charging;
    };
    const Case cases[] = {
        {SDL_POWERSTATE_ON_BATTERY, 57, 0.57f, false},
        {SDL_POWERSTATE_CHARGING, 12, 0.12f, true},
        // Full on the charger: not taking charge, so no charging mark.
        {SDL_POWERSTATE_CHARGED, 100, 1.0f, false},
        // A state without a level, and the states that have none at all.
        {SDL_POWERSTATE_ON_BATTERY, -1, -1.0f, false},
        {SDL_POWERSTATE_CHARGING, -1, -1.0f, true},
        {SDL_POWERSTATE_NO_BATTERY, -1, -1.0f, false},
        {SDL_POWERSTATE_UNKNOWN, 80, -1.0f, false},
        // A driver's over-full battery reads as full.
        {SDL_POWERSTATE_ON_BATTERY, 140, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", " << c.percent << "%");
        const BatteryReading reading = BatteryFromPowerInfo(c.state, c.percent);
        EXPECT_FLOAT_EQ(reading.level, c.level);
        EXPECT_EQ(reading.charging, c.charging);
        EXPECT_EQ(reading.known(), c.level >= 0.0f);
    }
}

// This machine's own answers: whatever it has, SDL's reading and ours agree.
TEST(DeviceStatusTest, TheMachinesOwnBatteryAndMemoryFromSdl) {
    int seconds = 0;
    int percent = 0;
    const SDL_PowerState state = SDL_GetPowerInfo(&seconds, &percent);
    const BatteryReading reading = ReadSdlBattery();
    EXPECT_FLOAT_EQ(reading.level, BatteryFromPowerInfo(state, percent).level);
    EXPECT_EQ(reading.charging, state == SDL_POWERSTATE_CHARGING);

    const int megabytes = SDL_GetSystemRAM();
    const std::optional<int> memory = ReadSdlSystemMemory();
    EXPECT_EQ(memory.has_value(), megabytes > 0);
    if (memory) {
        EXPECT_EQ(*memory, megabytes);
    }
}

}  // namespace
}  // namespace skirmish::engine
