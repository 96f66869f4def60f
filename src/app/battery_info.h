#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The battery gauge of the menus' status strip, as a phone's status bar shows it: the bar fills
// with the level and turns from high to medium to low colour, the percentage beside it, and a
// charging mark while the charger is filling the battery. Read at once and then every two
// seconds of game time, for as long as its object is active.
class BatteryInfo : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 2.0f;

    engine::Ref<engine::Image> batteryBar;
    engine::Ref<engine::GameObject> chargingIndicator;
    engine::Ref<engine::Text> batteryPercentage;
    engine::Color lowColor{0.9f, 0.2f, 0.2f, 1.0f};
    engine::Color mediumColor{0.95f, 0.75f, 0.2f, 1.0f};
    engine::Color highColor{0.3f, 0.85f, 0.35f, 1.0f};

    void OnEnable() override;

    // The whole percent a level shows (0.505 shows 50). SDL reports whole percents, and their
    // level must read back as the same percent (0.29 is 28.999... in binary).
    static int PercentOf(float level);
    // What a level reads as: "50%", or "--%" where the platform knows none.
    static std::string PercentText(float level);

private:
    engine::Routine Gauge();
    void Refresh();
};

}  // namespace skirmish
