#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class K_PlayerStats;

// The match clock on the HUD. The active mode loads it with its start value and direction; it
// runs only while the match runs, and a counting-down clock at or below zero raises OnTimeUp on
// every redraw, so the mode's end check runs each frame until the match ends and stops it.
class K_Timer : public engine::Component {
public:
    // Both belong to the current engine, like the hub's class-wide values (see GameManager).
    // The clock of the running match; set by the first clock created while none is live.
    static constexpr engine::InstancePolicy instancePolicy = engine::InstancePolicy::FirstLiveWins;
    static engine::Ref<K_Timer>& instance();
    // Time is up. The argument is always null: the listeners are the modes' end checks, which
    // take the victim of a kill, and a time-up has none.
    static engine::Event<K_PlayerStats*>& OnTimeUp();

    engine::Ref<engine::Text> _timeText;
    float _time = 100.0f;  // seconds on the clock
    int lastTime = -1;     // whole seconds last drawn
    bool timeUp = false;
    bool forward = false;  // counting up; such a clock never runs out

    // The write-only startTime property: restarts the clock at `seconds` and redraws it.
    void startTime(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;

    // "mm:ss" with a leading zero below ten minutes and below ten seconds: 300 -> "05:00",
    // 3600 -> "60:00". Negative values show as "00:00".
    static std::string Format(int seconds);

private:
    void Redraw();
};

}  // namespace skirmish
