#pragma once

#include <memory>
#include <string>

#include "ads/kv_custom_ad_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// A house ad showing one app's icon: the app at `_i`, or, when `_i` is outside the list (a
// negative one set in the scene), an app drawn at random each time the scene loads. A click
// opens its store page.
class KV_CustomIconAdManager : public engine::Component {
public:
    std::shared_ptr<const KV_CustomAdData> _AdsData;
    bool _useCustomColor = true;
    engine::Ref<engine::Image> AdImg;
    engine::Ref<engine::Image> AdIcon;
    std::string _link;
    int _i = 0;

    void Start() override;
    void LoadAd();
    void OpenAd();
};

}  // namespace skirmish
