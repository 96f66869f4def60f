#pragma once

#include <string>

#include "data/wallet_data.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "progress/grant.h"

namespace skirmish {

// The wallet: the one component that changes the coin and gem balances, and announces each
// change. It lives across scene changes; a copy created later (the next menu scene carries one
// too) removes itself. Balances are never cached: every read goes to the store, so a balance
// written by anyone is seen at once.
class CurrencyManager : public engine::Component {
public:
    // The argument is the key text of the balance that changed.
    using OnCoinsChangeEvent = engine::Event<const std::string&>;
    using OnGemsChangeEvent = engine::Event<const std::string&>;

    // These belong to the current engine (see GameManager): the wallet lives for the run, and a
    // new engine starts without one and without listeners.
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::PersistentHolder;
    static engine::Ref<CurrencyManager>& instance();
    static OnCoinsChangeEvent& coinsChangedEvent();
    static OnGemsChangeEvent& gemsChangedEvent();

    explicit CurrencyManager(const WalletData& data);

    std::string _coinsPref;
    std::string _gemsPref;
    int _CoinDefaultValue = 0;
    int _GemsDefaultValue = 0;

    int GetCoins() const;
    int GetGems() const;
    void AddCoins(int _coins) { AddCurrency(_coinsPref, _coins); }
    void AddGems(int _gems) { AddCurrency(_gemsPref, _gems); }
    void SubtractCoins(int _coins) { SubtractCurrency(_coinsPref, _coins); }
    void SubtractGems(int _gems) { SubtractCurrency(_gemsPref, _gems); }

    // Any key other than the coin key is a gem key: it takes the gem default and raises the gem
    // event. Each is one grant: saved before its event is raised.
    void AddCurrency(const std::string& _pref, int _value);
    // Refuses (balance unchanged, no event, a log line) a payment larger than the balance. The
    // caller is not told: callers test GetCoins()/GetGems() first.
    void SubtractCurrency(const std::string& _pref, int _value);

    void Awake() override;

private:
    int DefaultFor(const std::string& pref) const;
    WalletEvent EventFor(const std::string& pref) const;
};

}  // namespace skirmish
