#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/device/web_probe.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The network indicator of the menus' status strip: fetches the probe page (the store's
// "networkProbeAddress"), colours the signal icon by how fast the answer came, and shows the
// no-signal mark when none came. One request at a time, then two seconds of game time before
// the next. The transfer is moved on once a frame and never waited for, so a dead or slow
// network costs no frame anything.
class ConnectionInfo : public engine::Component {
public:
    static constexpr float kRepeatSeconds = 2.0f;
    static constexpr double kGoodSeconds = 0.2;
    static constexpr double kMediumSeconds = 0.5;

    engine::Ref<engine::Image> wifiIndicator;
    engine::Ref<engine::GameObject> noSignalIndicator;
    engine::Color noSignal{0.45f, 0.45f, 0.5f, 1.0f};
    engine::Color lowSignal{0.9f, 0.2f, 0.2f, 1.0f};
    engine::Color MediumSignal{0.95f, 0.75f, 0.2f, 1.0f};
    engine::Color GoodSignal{0.3f, 0.85f, 0.35f, 1.0f};
    // A request unanswered this long counts as failed: a lost packet must not stall the
    // indicator on its last colour for minutes.
    double probeTimeoutSeconds = 5.0;

    // The colour an answer after `seconds` shows (none: no answer).
    engine::Color ColorFor(std::optional<double> seconds) const;
    // The last request's outcome, for tests and the log: none before the first one ends.
    const std::optional<engine::WebProbe::Result>& lastResult() const { return last_; }
    int completedProbes() const { return completed_; }

    void OnEnable() override;

private:
    engine::Routine Probe();
    bool Send();
    void Show(const engine::WebProbe::Result& result, bool badAddress = false);

    std::unique_ptr<engine::WebProbe> probe_;
    engine::RoutineHandle routine_;
    std::optional<engine::WebProbe::Result> last_;
    std::optional<engine::WebProbe::Result> pending_;
    std::string lastError_;  // logged once per change, not every two seconds
    int completed_ = 0;
};

}  // namespace skirmish
