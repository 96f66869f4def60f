/*
 * Applies a list of changes to integer preferences in three passes. The builder methods only
 * append to changes_; Apply then stages each key's outcome in a local map, writes the staged
 * values and flushes the store, and last raises the wallet events. A refusal can come only from
 * the first pass, before any write. Wallet changes carry no default of their own, so the live
 * CurrencyManager supplies it while they are staged.
 */
#include "progress/grant.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/currency_manager.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

// Held in 64 bits so that sums and amounts are compared at full width, before they are narrowed to
// the stored 32 bits.
constexpr std::int64_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// A key as the grant will leave it.
struct Staged {
    std::optional<std::int32_t> before;  // as stored before the grant; empty when missing
    std::int32_t value = 0;
    bool write = false;  // a RaiseTo that did not raise leaves a missing key missing
};

// A sum past the 32-bit range stops at the limit instead of wrapping to the opposite sign (a
// huge balance turning negative), with a warning naming the key.
std::int32_t Saturated(const std::string& grant, const std::string& key, std::int64_t current,
                       std::int64_t delta) {
    // The 64-bit sum can pass the limit without wrapping: 2147483600 + 100 gives 2147483700, which
    // is then cut to 2147483647.
    const std::int64_t sum = current + delta;
    if (sum >= kMinInt && sum <= kMaxInt) {
        return static_cast<std::int32_t>(sum);
    }
    const std::int64_t limit = sum > kMaxInt ? kMaxInt : kMinInt;
    engine::Log::Warning("grant '" + grant + "': " + key + " " + std::to_string(current) + " + " +
                         std::to_string(delta) + " is past the 32-bit range; kept at " +
                         std::to_string(limit));
    return static_cast<std::int32_t>(limit);
}

// The default a change reads a missing key with, or the reason there is none.
std::optional<std::int32_t> DefaultOf(const GrantChange& change) {
    if (change.defaultValue) {
        return change.defaultValue;
    }
    const CurrencyManager* wallet = CurrencyManager::instance().get();
    if (!wallet) {
        return std::nullopt;
    }
    // Only the four coin and gem methods leave the default empty, so an event that is not Coins
    // here is Gems.
    return change.event == WalletEvent::Coins ? wallet->_CoinDefaultValue
                                              : wallet->_GemsDefaultValue;
}

void Announce(WalletEvent event, const std::string& key) {
    if (event == WalletEvent::Coins) {
        CurrencyManager::coinsChangedEvent().Invoke(key);
    } else if (event == WalletEvent::Gems) {
        CurrencyManager::gemsChangedEvent().Invoke(key);
    }
}

}  // namespace

std::int64_t GrantResult::Delta(std::string_view key) const {
    const KeyChange* change = Find(key);
    // Widened before subtracting, because the distance between two 32-bit values may need more
    // than 32 bits.
    return change ? static_cast<std::int64_t>(change->after) - change->before.value_or(0) : 0;
}

const KeyChange* GrantResult::Find(std::string_view key) const {
    for (const KeyChange& change : changes) {
        if (change.key == key) {
            return &change;
        }
    }
    return nullptr;
}

Grant::Grant(std::string name) : name_(std::move(name)) {}

Grant& Grant::Push(GrantChange change) {
    changes_.push_back(std::move(change));
    return *this;
}

Grant& Grant::Add(std::string_view key, std::int64_t amount, std::int32_t defaultValue,
                  WalletEvent event) {
    return Push({GrantChange::Kind::Add, std::string(key), amount, defaultValue, event});
}

// The default of 0 has no effect on the value written, but it keeps a missing key from being
// refused in Apply.
Grant& Grant::Set(std::string_view key, std::int32_t value) {
    return Push({GrantChange::Kind::Set, std::string(key), value, 0, WalletEvent::None});
}

Grant& Grant::RaiseTo(std::string_view key, std::int32_t value, std::int32_t defaultValue) {
    return Push(
        {GrantChange::Kind::RaiseTo, std::string(key), value, defaultValue, WalletEvent::None});
}

Grant& Grant::Charge(std::string_view key, std::int64_t amount, std::int32_t defaultValue,
                     WalletEvent event) {
    return Push({GrantChange::Kind::Charge, std::string(key), amount, defaultValue, event});
}

// This and the next three methods pass an empty default, which puts off the wallet lookup until
// Apply. Building the grant therefore works without a live wallet.
Grant& Grant::AddCoins(std::int64_t coins) {
    return Push({GrantChange::Kind::Add, std::string(prefs::Coins.key), coins, std::nullopt,
                 WalletEvent::Coins});
}

Grant& Grant::ChargeCoins(std::int64_t coins) {
    return Push({GrantChange::Kind::Charge, std::string(prefs::Coins.key), coins, std::nullopt,
                 WalletEvent::Coins});
}

Grant& Grant::AddGems(std::int64_t gems) {
    return Push({GrantChange::Kind::Add, std::string(prefs::Crystals.key), gems, std::nullopt,
                 WalletEvent::Gems});
}

Grant& Grant::ChargeGems(std::int64_t gems) {
    return Push({GrantChange::Kind::Charge, std::string(prefs::Crystals.key), gems, std::nullopt,
                 WalletEvent::Gems});
}

Grant& Grant::Include(const Grant& other) {
    changes_.insert(changes_.end(), other.changes_.begin(), other.changes_.end());
    return *this;
}

GrantResult Grant::Apply() const {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    GrantResult result;

    // Every change is worked out on a copy first, in order (a grant may pay and then charge the
    // same key), so a refusal found at the last change has written nothing.
    std::vector<std::string> order;
    std::map<std::string, Staged, std::less<>> staged;
    for (const GrantChange& change : changes_) {
        // Only the first change to a key looks at the store and the default; later ones continue
        // from the staged value. With 100 stored, adding 50 and then charging 120 stages 150, then
        // 30.
        auto found = staged.find(change.key);
        if (found == staged.end()) {
            const std::optional<std::int32_t> fallback = DefaultOf(change);
            const bool stored = store.HasKey(change.key);
            // A default is needed only for a missing key, so a stored balance can be changed with
            // no wallet in the run.
            if (!stored && !fallback) {
                result.refusal = change.key +
                                 " is not stored yet and there is no wallet in the "
                                 "run to give its start balance";
                engine::Log::Warning("grant '" + name_ + "' refused: " + result.refusal +
                                     "; nothing changed");
                return result;
            }
            Staged fresh;
            if (stored) {
                fresh.before = store.GetInt(change.key, fallback.value_or(0));
            }
            // A missing key with default 5 and an Add of 3 ends at 8, while `before` stays empty
            // to record that nothing was stored.
            fresh.value = fresh.before.value_or(fallback.value_or(0));
            found = staged.emplace(change.key, fresh).first;
            order.push_back(change.key);
        }
        Staged& key = found->second;
        switch (change.kind) {
            case GrantChange::Kind::Add:
                key.value = Saturated(name_, change.key, key.value, change.amount);
                key.write = true;
                break;
            case GrantChange::Kind::Set:
                key.value = static_cast<std::int32_t>(std::clamp(change.amount, kMinInt, kMaxInt));
                key.write = true;
                break;
            case GrantChange::Kind::RaiseTo:
                // Equal counts as not above, so raising 7 to 7 does not mark the key for writing.
                // An earlier change's mark is kept.
                if (change.amount > key.value) {
                    key.value = static_cast<std::int32_t>(std::min(change.amount, kMaxInt));
                    key.write = true;
                }
                break;
            case GrantChange::Kind::Charge:
                // An exact payment passes: 50 pays a charge of 50, but not 51. The balance tested
                // is the staged one, so coins added earlier in the same grant can pay, and coins
                // added later cannot.
                if (static_cast<std::int64_t>(key.value) - change.amount < 0) {
                    result.refusal = change.key + " holds " + std::to_string(key.value) +
                                     ", the charge is " + std::to_string(change.amount);
                    return result;
                }
                // The charge is negated so that it shares the range check of Add.
                key.value = Saturated(name_, change.key, key.value, -change.amount);
                key.write = true;
                break;
        }
    }

    // Walks `order` because the map sorts by key, while the result lists keys as they were first
    // touched.
    for (const std::string& name : order) {
        const Staged& key = staged.find(name)->second;
        if (!key.write) {
            continue;
        }
        store.SetInt(name, key.value);
        // An empty `before` differs from every number, so a missing key written as 0 is listed
        // although its Delta is 0. A stored key that ends at its old value is written but not
        // listed.
        if (key.before != key.value) {
            result.changes.push_back({name, key.before, key.value});
        }
    }
    // Set before the flush on purpose: a failed flush gives applied true and saved false. A caller
    // must not apply the grant again on that account, or the changes would be made twice.
    result.applied = true;
    // The one flush of the grant. On failure the store keeps the writes pending, all of them,
    // and commits them together with its next successful flush.
    result.saved = store.Flush();
    if (!result.saved) {
        engine::Log::Warning("grant '" + name_ + "' is not saved yet (" + store.path().string() +
                             "); it stays pending and is saved whole with the next flush");
    }

    // Each wallet event once per grant, however many of its changes touch the balance.
    std::vector<std::pair<WalletEvent, std::string>> announced;
    // Goes through the requested changes, not result.changes, so a wallet event fires even when
    // the balance ends where it began.
    for (const GrantChange& change : changes_) {
        if (change.event == WalletEvent::None) {
            continue;
        }
        const std::pair<WalletEvent, std::string> event{change.event, change.key};
        if (std::find(announced.begin(), announced.end(), event) == announced.end()) {
            announced.push_back(event);
        }
    }
    // Raised last, so a listener that reads the store finds the values of the whole grant.
    for (const auto& [event, key] : announced) {
        Announce(event, key);
    }
    return result;
}

}  // namespace skirmish
