#include "progress/currency_manager.h"

#include <string>
#include <utility>

#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/grant.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

// The wallet's class-wide events, one set per engine.
struct WalletValues {
    CurrencyManager::OnCoinsChangeEvent coinsChanged;
    CurrencyManager::OnGemsChangeEvent gemsChanged;
};
using Wallet = engine::ClassWide<CurrencyManager, WalletValues>;

WalletValues& State() {
    return Wallet::values();
}

}  // namespace

engine::Ref<CurrencyManager>& CurrencyManager::instance() {
    return Wallet::instance();
}
CurrencyManager::OnCoinsChangeEvent& CurrencyManager::coinsChangedEvent() {
    return State().coinsChanged;
}
CurrencyManager::OnGemsChangeEvent& CurrencyManager::gemsChangedEvent() {
    return State().gemsChanged;
}

CurrencyManager::CurrencyManager(const WalletData& data)
    : _coinsPref(prefs::Coins.key),
      _gemsPref(prefs::Crystals.key),
      _CoinDefaultValue(data._CoinDefaultValue),
      _GemsDefaultValue(data._GemsDefaultValue) {}

void CurrencyManager::Awake() {
    if (Wallet::Claim(*this)) {
        engine().DontDestroyOnLoad(&gameObject());
    } else {
        engine().Destroy(&gameObject());
    }
    // Seeding is guarded by its own marker, so a later copy finds it set and changes nothing.
    // It only fills in a balance that is missing: a store that lost its marker (written by hand,
    // or by an older build) keeps the balances it holds.
    if (!prefs::firstTimeUpdate.Exists()) {
        const engine::PreferenceStore& store = engine::PreferenceStore::Current();
        Grant seed("wallet: first-run balances");
        for (const auto& [pref, start] :
             {std::pair{_coinsPref, _CoinDefaultValue}, std::pair{_gemsPref, _GemsDefaultValue}}) {
            if (store.HasKey(pref)) {
                engine::Log::Info("wallet: keeping the stored balance " + pref + " = " +
                                  std::to_string(store.GetInt(pref, start)) +
                                  " (not seeding the start value " + std::to_string(start) + ")");
            } else {
                seed.Add(pref, start);  // before any counter listens: no event
            }
        }
        seed.Set(prefs::firstTimeUpdate.key, 1);
        static_cast<void>(seed.Apply());
    }
}

int CurrencyManager::GetCoins() const {
    return engine::PreferenceStore::Current().GetInt(_coinsPref, _CoinDefaultValue);
}

int CurrencyManager::GetGems() const {
    return engine::PreferenceStore::Current().GetInt(_gemsPref, _GemsDefaultValue);
}

int CurrencyManager::DefaultFor(const std::string& pref) const {
    return pref == _coinsPref ? _CoinDefaultValue : _GemsDefaultValue;
}

WalletEvent CurrencyManager::EventFor(const std::string& pref) const {
    return pref == _coinsPref ? WalletEvent::Coins : WalletEvent::Gems;
}

void CurrencyManager::AddCurrency(const std::string& _pref, int _value) {
    // An addition is never refused; a save that fails is logged by the grant and retried whole.
    static_cast<void>(Grant("wallet: add " + _pref)
                          .Add(_pref, _value, DefaultFor(_pref), EventFor(_pref))
                          .Apply());
}

void CurrencyManager::SubtractCurrency(const std::string& _pref, int _value) {
    const GrantResult paid = Grant("wallet: subtract " + _pref)
                                 .Charge(_pref, _value, DefaultFor(_pref), EventFor(_pref))
                                 .Apply();
    if (!paid) {
        engine::Log::Info("'dont have enough coins (" + paid.refusal + ")");
    }
}

}  // namespace skirmish
