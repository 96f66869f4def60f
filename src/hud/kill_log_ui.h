#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// One kill-feed line: killer and victim names in their team colours. It removes itself a fixed
// time after it is first shown, so each line of a burst of kills leaves on its own schedule.
class killLogUi : public engine::Component {
public:
    static constexpr float kLifetime = 2.5f;  // scaled seconds on screen

    engine::Ref<engine::Text> killernameText;
    engine::Ref<engine::Text> killednameText;

    void OnEnable() override;

private:
    bool removalScheduled_ = false;
};

}  // namespace skirmish
