#include "progress/currency_manager.h"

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
    if (!prefs::firstTimeUpdate.Exists()) {
        engine::PreferenceStore& store = engine::PreferenceStore::Current();
        store.SetInt(_coinsPref, _CoinDefaultValue);
        store.SetInt(_gemsPref, _GemsDefaultValue);
        prefs::firstTimeUpdate.Set(1);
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
