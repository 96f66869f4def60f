#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

class RewardedAdManager;

// Shows one ad as soon as it has loaded, without holding anything up until then: the ad
// screens that preview an interstitial or a rewarded video (and the tests that play them).
class ShowAdWhenReady : public engine::Component {
public:
    enum class Kind { Interstitial, Rewarded };
    Kind kind = Kind::Interstitial;
    engine::Ref<RewardedAdManager> rewarded;  // for Kind::Rewarded

    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace skirmish
