#include "match/k_timer.h"

#include "match/game_manager.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace skirmish {

namespace {

// The clock's class-wide event besides its instance, one per engine.
struct ClockValues {
    engine::Event<K_PlayerStats*> onTimeUp;
};
using Clock = engine::ClassWide<K_Timer, ClockValues>;

}  // namespace

engine::Ref<K_Timer>& K_Timer::instance() {
    return Clock::instance();
}
engine::Event<K_PlayerStats*>& K_Timer::OnTimeUp() {
    return Clock::values().onTimeUp;
}

void K_Timer::startTime(float seconds) {
    timeUp = false;
    _time = seconds;
    Redraw();
}

void K_Timer::Awake() {
    Clock::Claim(*this);
}

void K_Timer::Start() {
    timeUp = false;
    Redraw();
}

void K_Timer::Update() {
    if (!GameManager::gameStart()) {
        return;
    }
    _time += forward ? engine::Time::deltaTime() : -engine::Time::deltaTime();
    Redraw();
}

void K_Timer::Redraw() {
    const int s = static_cast<int>(_time);  // truncates toward zero: -0.5 still shows 00:00
    if (s != lastTime) {
        lastTime = s;
        if (_timeText) {
            _timeText->text = Format(s);
        }
    }
    if (_time <= 0.0f && !forward) {
        timeUp = true;
        OnTimeUp().Invoke(nullptr);
    }
}

std::string K_Timer::Format(int seconds) {
    // A clock left running past zero (no rules listening) must not show "00:0-1".
    const int s = seconds < 0 ? 0 : seconds;
    const int minutes = s / 60;
    const int rest = s % 60;
    return (s < 600 ? "0" : "") + std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") +
           std::to_string(rest);
}

}  // namespace skirmish
