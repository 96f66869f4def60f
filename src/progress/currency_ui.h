#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The coin and gem counters of a menu screen. They redraw on every wallet change while enabled,
// and draw themselves once before their first frame. A panel that was hidden while a balance
// changed shows the old number again when reopened, until the next change.
class CurrencyUi : public engine::Component {
public:
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Text> _gemsText;
    bool _updatedOnce = false;

    // Redraw one counter from the key the argument names (missing: 0).
    void UpdateCoinsUi(const std::string& _currencyName);
    void UpdateGemsUi(const std::string& _currencyName);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Subscription coinsSubscription_;
    engine::Subscription gemsSubscription_;
};

}  // namespace skirmish
