#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skirmish {

// Which of the wallet's change events announces a change (none for keys no counter shows).
enum class WalletEvent { None, Coins, Gems };

// One change a grant makes to an integer key of the preference store.
struct GrantChange {
    enum class Kind {
        Add,      // the stored value (or the default) plus `amount`
        Set,      // `amount`, whatever was stored
        RaiseTo,  // `amount` when it is above the stored value (or the default); else untouched
        Charge,   // the stored value minus `amount`; refuses the whole grant if that is below 0
    };
    Kind kind = Kind::Add;
    std::string key;
    std::int64_t amount = 0;
    // What a missing key reads as. Empty for a wallet balance: the live wallet's start balance.
    std::optional<std::int32_t> defaultValue = 0;
    WalletEvent event = WalletEvent::None;
};

// A key the grant changed: its value before (empty when the key was missing) and after.
struct KeyChange {
    std::string key;
    std::optional<std::int32_t> before;
    std::int32_t after = 0;
};

// What applying a grant did.
struct GrantResult {
    bool applied = false;  // false: refused, and the store is exactly as it was
    std::string refusal;   // why it was refused (the key, its balance and the charge)
    bool saved = false;    // the one flush succeeded; otherwise the writes wait for the next
    std::vector<KeyChange> changes;  // every key whose value changed, in the order first touched

    explicit operator bool() const { return applied; }
    // After minus before of `key` (a missing key counts as 0), 0 when the grant left it alone.
    std::int64_t Delta(std::string_view key) const;
    const KeyChange* Find(std::string_view key) const;
};

// One charge or grant of the meta-game (coins, gems, experience, goods, unlock keys, a reward
// bundle, a match's payout) as a list of changes that reach the store together or not at all.
//
// Apply checks every change first: a charge the balance cannot pay refuses the whole grant and
// nothing is written. Otherwise it writes every change, commits them with one flush (one SQLite
// transaction, so a process killed at any moment leaves all of the grant or none of it), and then
// raises each wallet event the grant touches once, so a counter redraws after the balance is on
// disk. Nothing is flushed in between, so no screen can ever show half a purchase or half a
// payout. A flush that fails keeps every write of the grant pending for the next one, and the
// events still fire: the balances the screens read have changed.
//
// A grant is plain data until it is applied: building one reads nothing, so rules can compute
// grants without a store or an engine.
class Grant {
public:
    // The name says which grant a log line is about ("match payout", "shop: Medikit").
    explicit Grant(std::string name);

    Grant& Add(std::string_view key, std::int64_t amount, std::int32_t defaultValue = 0,
               WalletEvent event = WalletEvent::None);
    Grant& Set(std::string_view key, std::int32_t value);
    // Never lowers: a best score or an unlock level only moves up.
    Grant& RaiseTo(std::string_view key, std::int32_t value, std::int32_t defaultValue = 0);
    Grant& Charge(std::string_view key, std::int64_t amount, std::int32_t defaultValue = 0,
                  WalletEvent event = WalletEvent::None);

    // The wallet's balances, read with the live wallet's start balance and announced by its
    // events. A missing balance with no wallet in the run refuses the grant: its start value is
    // the wallet's to say, and guessing 0 would be overwritten when the wallet seeds it.
    Grant& AddCoins(std::int64_t coins);
    Grant& ChargeCoins(std::int64_t coins);
    Grant& AddGems(std::int64_t gems);
    Grant& ChargeGems(std::int64_t gems);

    // Appends the changes of `other` (a bundle made of smaller grants).
    Grant& Include(const Grant& other);

    const std::string& name() const { return name_; }
    const std::vector<GrantChange>& changes() const { return changes_; }
    bool empty() const { return changes_.empty(); }

    // Applies the grant to the current preference store (see the class comment). A refusal is
    // an answer, not an error, so it is not logged here: the caller tells the player.
    [[nodiscard]] GrantResult Apply() const;

private:
    Grant& Push(GrantChange change);

    std::string name_;
    std::vector<GrantChange> changes_;
};

}  // namespace skirmish
