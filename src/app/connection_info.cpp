#include "app/connection_info.h"

#include <stdexcept>

#include "platform/core/bounded_text.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "progress/pref_keys.h"

namespace skirmish {

engine::Color ConnectionInfo::ColorFor(std::optional<double> seconds) const {
    if (!seconds) {
        return noSignal;
    }
    return *seconds <= kGoodSeconds     ? GoodSignal
           : *seconds <= kMediumSeconds ? MediumSignal
                                        : lowSignal;
}

void ConnectionInfo::OnEnable() {
    // Disabling only this component leaves its routine running: one probe loop, never two.
    StopRoutine(routine_);
    routine_ = StartRoutine(Probe());
}

engine::Routine ConnectionInfo::Probe() {
    while (true) {
        // A request still in flight from before the object was last hidden is waited for, not
        // doubled.
        if ((probe_ && probe_->inFlight()) || Send()) {
            co_await engine::WaitUntil([this] {
                pending_ = probe_->Poll();
                return pending_.has_value();
            });
            Show(*pending_);
        }
        co_await engine::WaitForSeconds(kRepeatSeconds);
    }
}

bool ConnectionInfo::Send() {
    const std::string address = prefs::networkProbeAddress.Get();
    std::string error;
    const bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
    if (web) {
        if (!probe_) {
            try {
                probe_ = std::make_unique<engine::WebProbe>();
            } catch (const std::exception& e) {
                error = e.what();  // libcurl missing or broken: no signal, said as a fault
            }
        }
        if (probe_ && probe_->Start(address, probeTimeoutSeconds, error)) {
            return true;
        }
    } else {
        error = "it is not an http:// or https:// address";
    }
    engine::WebProbe::Result refused;
    refused.error = "the probe address \"" + engine::Excerpt(address) + "\" (store key \"" +
                    std::string(prefs::networkProbeAddress.key) + "\") was not sent: " + error;
    Show(refused, true);
    return false;
}

void ConnectionInfo::Show(const engine::WebProbe::Result& result, bool badAddress) {
    ++completed_;
    last_ = result;
    // An offline device is normal and said once; an address that cannot be sent is a fault.
    if (!result.ok && result.error != lastError_) {
        engine::Log::Write(badAddress ? engine::LogLevel::Warning : engine::LogLevel::Info,
                           "ConnectionInfo: no signal: " + result.error);
    }
    lastError_ = result.ok ? std::string() : result.error;
    if (noSignalIndicator) {
        noSignalIndicator->SetActive(!result.ok);
    }
    if (wifiIndicator) {
        wifiIndicator->color =
            ColorFor(result.ok ? std::optional<double>(result.seconds) : std::nullopt);
    }
}

}  // namespace skirmish
