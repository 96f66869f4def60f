/*
 * Decides when the free spin is available, keeps its countdown label and swaps the two spin
 * controls. Start settles the stored values before it reads them; FixedUpdate then polls while the
 * free control is hidden, and shows it once the wait is over or a spin was granted. UseFreeSpin
 * restarts the wait and hands the wheel a grant that clears the granted spin. The wheel itself
 * draws and pays, and its refusals come back through onRefused.
 */
#include "rewards/spin_manager.h"

#include <cmath>
#include <string>

#include "platform/core/calendar_clock.h"
#include "platform/core/calendar_period.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/grant.h"
#include "progress/pref_keys.h"
#include "rewards/spin_countdown.h"
#include "rewards/spin_wheel.h"

namespace skirmish {

namespace {
constexpr float kNoticeSeconds = 2.0f;
}

void SpinManager::Start() {
    // With nothing stored the wait counts from now, so a new player waits one full period unless a
    // spin is granted.
    if (!prefs::lastFreeSpinUsed.Exists()) {
        prefs::lastFreeSpinUsed.Set(engine::TickText(engine::CalendarClock::Now().utcTicks));
    }
    if (!prefs::hasFreeSpin.Exists()) {
        prefs::hasFreeSpin.Set(0);
    }
    LoadLastFreeSpin();
    ShowFreeSpin(HasFreeSpin());
    OnEnable();  // the scene assigns the wheel after the component is made
}

void SpinManager::OnEnable() {
    // Start calls this as well, so a connection that already stands is kept and not made again.
    if (SpinWheel* wheel = _spinWheel.get(); wheel && !refused_.connected()) {
        refused_ = wheel->onRefused.Subscribe([this] { StartRoutine(ShowNeedCoins()); });
    }
}

void SpinManager::OnDisable() {
    refused_.Reset();
}

void SpinManager::LoadLastFreeSpin() {
    const std::string text = prefs::lastFreeSpinUsed.Get();
    if (const std::optional<std::int64_t> ticks = engine::ParseTickText(text)) {
        lastFreeSpinUsed = *ticks;
        return;
    }
    engine::Log::Warning("spin wheel: \"" + std::string(prefs::lastFreeSpinUsed.key) +
                         "\" holds '" + text + "', which is not a tick count");
    RestartWait("could not be read");
}

void SpinManager::RestartWait(const char* why) {
    const engine::CalendarMoment now = engine::CalendarClock::Now();
    engine::Log::Warning("spin wheel: the last free spin's moment " + std::string(why) +
                         "; the wait for the next one starts again at " +
                         engine::FormatCalendarMoment(now));
    lastFreeSpinUsed = now.utcTicks;
    // Stored and flushed at once, so that the next launch reads a good moment and does not restart
    // the wait again.
    prefs::lastFreeSpinUsed.Set(engine::TickText(lastFreeSpinUsed));
    engine::PreferenceStore::Current().Flush();
}

std::int64_t SpinManager::RemainingTicks() {
    // The product is taken in double, so the tick count is not rounded to a float's seven or so
    // digits.
    const std::int64_t period = std::llround(double{TimeToOpen} * engine::kTicksPerMillisecond);
    const std::int64_t now = engine::CalendarClock::Now().utcTicks;
    const engine::PeriodReading reading = engine::ReadPeriod(lastFreeSpinUsed, now, period);
    // This makes a plain query able to write: a stored moment in the future is replaced by now, in
    // the member and in the store.
    if (reading.state == engine::PeriodReading::State::Restarted) {
        RestartWait("lies in the future (the clock was set back)");
    }
    return reading.remainingTicks;
}

bool SpinManager::HasFreeSpin() {
    // A granted spin counts first, whatever the timer says, and leaves the timer unread.
    if (prefs::hasFreeSpin.Get() > 0) {
        return true;
    }
    if (RemainingTicks() <= 0) {
        if (timeText) {
            timeText->text = kFreeSpinReadyText;
        }
        return true;
    }
    return false;
}

void SpinManager::FixedUpdate() {
    if (FreeSpinBtn && FreeSpinBtn->activeSelf()) {
        return;
    }
    UpdateText();
    // Asked after UpdateText, so that when the timer runs out the ready text replaces the "0h 00m
    // 00s" just written.
    if (HasFreeSpin()) {
        ShowFreeSpin(true);
    }
}

void SpinManager::UpdateText() {
    if (timeText) {
        timeText->text = SpinCountdownText(RemainingTicks() / engine::kTicksPerSecond);
    }
}

void SpinManager::UseFreeSpin() {
    SpinWheel* wheel = _spinWheel.get();
    if (!wheel) {
        engine::Log::Warning("SpinManager: _spinWheel is not assigned");
        return;
    }
    // While the wheel turns the control does nothing: a free spin is never used up for a turn
    // that does not happen.
    if (wheel->spinning || !HasFreeSpin()) {
        return;
    }
    // Kept so that a spin that does not start can put the old moment back, and with it the time
    // already waited.
    const std::int64_t previous = lastFreeSpinUsed;
    // Whichever source gave the spin, both are used up: the wait starts again here, and the grant
    // below sets hasFreeSpin to 0.
    lastFreeSpinUsed = engine::CalendarClock::Now().utcTicks;
    // Staged now and committed by the spin's grant, in its one transaction with the prize.
    prefs::lastFreeSpinUsed.Set(engine::TickText(lastFreeSpinUsed));
    ShowFreeSpin(false);
    if (!wheel->SpinPayingWith(Grant("spin wheel: free spin").Set(prefs::hasFreeSpin.key, 0))) {
        // Nothing was drawn: the free spin stays the player's.
        engine::Log::Warning("spin wheel: the free spin did not start and is kept");
        lastFreeSpinUsed = previous;
        prefs::lastFreeSpinUsed.Set(engine::TickText(lastFreeSpinUsed));
        ShowFreeSpin(true);
    }
    engine::PreferenceStore::Current().Flush();
}

void SpinManager::UsePaidSpin() {
    if (SpinWheel* wheel = _spinWheel.get()) {
        wheel->Spin(true);
    } else {
        engine::Log::Warning("SpinManager: _spinWheel is not assigned");
    }
}

void SpinManager::OpenSpinPanel() {
    if (_spinPanel) {
        _spinPanel->SetActive(true);
    }
    isSpinPanelOpened = true;
}

void SpinManager::CloseSpinPanel() {
    if (_spinPanel) {
        _spinPanel->SetActive(false);
    }
    isSpinPanelOpened = false;
}

void SpinManager::ShowFreeSpin(bool available) {
    if (FreeSpinBtn) {
        FreeSpinBtn->SetActive(available);
    }
    if (SpinBtn) {
        SpinBtn->SetActive(!available);
    }
}

engine::Routine SpinManager::ShowNeedCoins() {
    if (!_needCoinsNotice) {
        co_return;
    }
    _needCoinsNotice->SetActive(true);
    co_await engine::WaitForSeconds(kNoticeSeconds);
    // Tested again, since the notice may have been destroyed during the wait.
    if (_needCoinsNotice) {
        _needCoinsNotice->SetActive(false);
    }
}

}  // namespace skirmish
