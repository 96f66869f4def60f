#pragma once

#include <memory>
#include <string>

#include "ads/kv_custom_ad_data.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// A house-ad banner in the menus: cycles through the apps of its data, each shown for
// `_waitTime` seconds, then the next one fades in over `_transitionTime`. The waits are in real
// time, so it turns while the game is paused. A click opens the shown app's store page.
class KV_CustomAdManager : public engine::Component {
public:
    float _waitTime = 2.0f;
    float _transitionTime = 1.0f;
    std::shared_ptr<const KV_CustomAdData> _AdsData;
    bool _useCustomColor = true;
    engine::Ref<engine::Image> AdImg;
    engine::Ref<engine::Image> NextImg;  // the next banner, shown by the transition
    engine::Ref<engine::Image> AdIcon;
    engine::Ref<engine::Image> NameBG;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Outline> _outline;
    engine::Ref<engine::Animator> _nextAnim;  // optional: its trigger "animate"
    std::string _link;
    int _i = 0;

    void OnEnable() override;
    void OnDisable() override;
    // Fades the next banner in across the transition (when no animator does it).
    void Update() override;

    void ChangeAd();
    void LoadNextAd();
    void OpenAd();

private:
    engine::Routine LoopAd();
    std::size_t Count() const;
    double transitionStart_ = -1.0;  // real time the transition began; negative: none
};

}  // namespace skirmish
