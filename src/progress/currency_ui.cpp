/*
 * Shows the coin and gem balances as text and redraws each when the wallet announces a change. The
 * events carry a key, not an amount, so every redraw reads the number from the preference store.
 * Start does the first draw, using the live wallet's keys or, without one, the standard keys.
 */
#include "progress/currency_ui.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/currency_manager.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

void Show(engine::Text& text, const std::string& key) {
    // A key missing from the store shows as 0, since the wallet's own start values are not
    // consulted here.
    text.text = std::to_string(engine::PreferenceStore::Current().GetInt(key, 0));
}

}  // namespace

void CurrencyUi::OnEnable() {
    coinsSubscription_ = CurrencyManager::coinsChangedEvent().Subscribe(
        [this](const std::string& name) { UpdateCoinsUi(name); });
    gemsSubscription_ = CurrencyManager::gemsChangedEvent().Subscribe(
        [this](const std::string& name) { UpdateGemsUi(name); });
}

void CurrencyUi::OnDisable() {
    coinsSubscription_.Reset();
    gemsSubscription_.Reset();
}

void CurrencyUi::Start() {
    // An event that arrived before Start has already drawn a balance.
    if (_updatedOnce) {
        return;
    }
    std::string coins(prefs::Coins.key);
    std::string gems(prefs::Crystals.key);
    if (CurrencyManager* wallet = CurrencyManager::instance().get()) {
        coins = wallet->_coinsPref;
        gems = wallet->_gemsPref;
    } else {
        // The counters can still read the store, but nothing will move the balance on this
        // screen: the scene that opens first has to create the wallet.
        engine::Log::Warning("CurrencyUi on '" + gameObject().name() +
                             "': no CurrencyManager is live; showing the stored balances");
    }
    UpdateCoinsUi(coins);
    UpdateGemsUi(gems);
}

void CurrencyUi::UpdateCoinsUi(const std::string& _currencyName) {
    // Without a text nothing is drawn and _updatedOnce stays as it was.
    if (_coinsText) {
        Show(*_coinsText, _currencyName);
        _updatedOnce = true;
    }
}

void CurrencyUi::UpdateGemsUi(const std::string& _currencyName) {
    if (_gemsText) {
        Show(*_gemsText, _currencyName);
        _updatedOnce = true;
    }
}

}  // namespace skirmish
