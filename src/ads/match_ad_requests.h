#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

class RewardedAdManager;
class UiManager;

// Answers the match screen's ad requests: its interstitials through the run's AdsManager (when
// there is one), its rewarded video through the scene's RewardedAdManager. Subscribed while
// enabled; without it the match screen knows there is no ad service and offers no video.
class MatchAdRequests : public engine::Component {
public:
    engine::Ref<UiManager> ui;
    engine::Ref<RewardedAdManager> rewarded;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription requests_;
};

}  // namespace skirmish
