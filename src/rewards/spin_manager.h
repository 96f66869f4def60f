#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class SpinWheel;

// The spin wheel's two controls and the free spin's timer. A free spin comes every TimeToOpen
// milliseconds after the last one was used, or when a rewarded video granted one
// ("hasFreeSpin"); a paid spin can be bought at any time.
//
// "lastFreeSpinUsed" holds the moment of the last free spin in universal-time ticks of the
// calendar clock, so that travelling or a daylight-saving switch does not move the next free
// spin. A stored moment in the future (the device's clock was set back) or one that cannot be
// read starts the wait again from now, with a log line: never a free spin early, and never a
// wait longer than one period from the moment the clock is right again.
class SpinManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> FreeSpinBtn;  // shown while a free spin is available
    engine::Ref<engine::GameObject> SpinBtn;      // the paid spin, shown otherwise
    engine::Ref<engine::Text> timeText;           // countdown label
    std::int64_t lastFreeSpinUsed = 0;            // universal-time ticks
    float TimeToOpen = 3.0f;                      // wait between free spins, milliseconds
    engine::Ref<engine::GameObject> _spinPanel;
    engine::Ref<SpinWheel> _spinWheel;
    bool isSpinPanelOpened = false;
    // Optional: shown for a moment when a paid spin is refused for want of coins.
    engine::Ref<engine::GameObject> _needCoinsNotice;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    bool HasFreeSpin();
    void UpdateText();
    void UseFreeSpin();
    void UsePaidSpin();
    void OpenSpinPanel();
    void CloseSpinPanel();

private:
    // Reads "lastFreeSpinUsed" into lastFreeSpinUsed; an unreadable text restarts the wait.
    void LoadLastFreeSpin();
    void RestartWait(const char* why);
    std::int64_t RemainingTicks();
    void ShowFreeSpin(bool available);
    engine::Routine ShowNeedCoins();

    engine::Subscription refused_;
};

}  // namespace skirmish
