/*
 * Takes hits on a body, decides which ones count, and turns a fatal one into score, events and
 * floating texts. ApplyDamage is the centre: it filters the hit, lowers the hit points, records
 * the attacker and raises OnDamage, and on death it calls CreditKill before OnDeath and
 * OnRagdolled. The attacker list built up by the hits is what CreditKill later pays assists from,
 * and OnEnable empties it for the next life. The texts come from the shared object pool, so a
 * label can pass to another body at any time.
 */
#include "combat/k_health.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "combat/combat_ledger.h"
#include "combat/k_object_pooler.h"
#include "hud/text_3d.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/float_text.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"

namespace skirmish {

namespace {

constexpr const char* kPlayerTag = "Player";

// The health's class-wide event, one per engine; bodies publish no instance.
struct HealthValues {
    engine::Event<> onPlayerHeadShotKill;
};
using BodyEvents = engine::ClassWide<K_Health, HealthValues>;

bool IsPlayerObject(const K_PlayerStats& record) {
    return record.gameObject().CompareTag(kPlayerTag);
}

}  // namespace

engine::Event<>& K_Health::OnPlayerHeadShotKill() {
    return BodyEvents::values().onPlayerHeadShotKill;
}

void K_Health::OnEnable() {
    // Every spawn re-enables the body: a fresh life with full hit points and nobody to credit
    // yet. The last attacker is kept on purpose; it is who killed the previous life.
    isdead = false;
    // A negative value stands for no death inside a physics step, which diedThisStep relies on.
    diedAtStep_ = -1.0;
    _hitPoints = _maxHitPoints;
    _assistBy.clear();
}

void K_Health::Shield(float seconds) {
    // A new call replaces the old end time instead of adding to it. Shield(3) at 10 s refuses hits
    // until 13 s, and a hit at exactly 13 s is accepted.
    shieldedUntil_ = engine::Time::timeAsDouble() + static_cast<double>(seconds);
}

bool K_Health::shielded() const {
    return engine::Time::timeAsDouble() < shieldedUntil_;
}

bool K_Health::diedThisStep() const {
    const engine::TimeState& clock = engine().time();
    // The recorded clock is compared for exact equality: it was copied from the same fixedTime,
    // which has moved on by the next step.
    return isdead && clock.inFixedStep && diedAtStep_ >= 0.0 && diedAtStep_ == clock.fixedTime;
}

void K_Health::FindPlayer() {
    GameManager* hub = GameManager::instance().get();
    if (hub == nullptr) {
        return;
    }
    if (engine::FirstPersonPlayer* fp = hub->_fp.get()) {
        _player = fp->gameObject().GetComponent<K_PlayerStats>();
    }
}

void K_Health::ApplyDamage(float Damage, bool triggerRagdoll, K_PlayerStats* rp, bool _headShot) {
    if (rp == nullptr) {
        return;
    }
    // The lookup is repeated on later hits for as long as no player record has been found.
    if (!_player) {
        FindPlayer();
    }
    K_PlayerStats* victim = gameObject().GetComponent<K_PlayerStats>();
    // This also drops a combatant's hits on itself, such as its own grenade, since attacker and
    // victim then share a team.
    if (!isObject && victim != nullptr && rp->_teamID == victim->_teamID) {
        return;
    }
    if (isdead || (!isObject && shielded())) {
        return;
    }
    if (isObject && !IsPlayerObject(*rp)) {
        // A hit of 20 from a bot takes 100 hit points from an object, while the same hit from the
        // player takes 20.
        Damage *= kObjectDamageFromNonPlayers;
    }

    _lastHitBy = rp;
    _hitPoints -= Damage;
    if (!isObject) {
        // The damage is not capped at the hit points left: a hit of 100 on a body with 10 left is
        // recorded as 100.
        engine().Facility<CombatLedger>().Hit(rp, victim, Damage, _headShot);
    }

    const bool byPlayer = _player && _player.get() == rp;
    if (byPlayer && dmgtextPos) {
        ShowPlayerDamage(Damage);
    }

    const bool listed = std::any_of(_assistBy.begin(), _assistBy.end(),
                                    [rp](const auto& attacker) { return attacker.get() == rp; });
    // Listing an attacker once keeps its assist at a single 20 points, however many hits it
    // landed.
    if (!listed) {
        _assistBy.emplace_back(rp);
    }

    // Raised for the killing hit too, while isdead is still false; listeners that need to know
    // about the death belong on OnDeath.
    OnDamage.Invoke();
    if (_hitPoints > 0.0f) {
        return;
    }

    // Set before any credit or death event, so a further hit caused by a listener is refused and
    // the kill is not counted twice.
    isdead = true;
    const engine::TimeState& clock = engine().time();
    diedAtStep_ = clock.inFixedStep ? clock.fixedTime : -1.0;
    if (!isObject) {
        // Scores are settled before OnDeath, so its listeners already see the new totals.
        CreditKill(*rp, _headShot);
    }
    OnDeath.Invoke();
    if (triggerRagdoll) {
        OnRagdolled.Invoke();
    }
}

void K_Health::CreditKill(K_PlayerStats& killer, bool headShot) {
    // Returning here skips the death count, the headshot event and the hub's notice as well as the
    // points; the body still dies and raises its events.
    if (const GameManager* hub = GameManager::instance().get(); hub && hub->matchOver()) {
        return;  // the result is decided
    }
    K_PlayerStats* victim = gameObject().GetComponent<K_PlayerStats>();
    if (victim != nullptr && victim->pS) {
        victim->pS->deaths += 1;
    }
    if (killer.pS) {
        killer.pS->kills += 1;
        killer.pS->score += kKillScore;
    }

    // Everybody else who hurt this life shares in the kill. The killer is left out: a kill is
    // worth 100, not 100 plus an assist.
    for (const auto& attacker : _assistBy) {
        // If A takes 60 hit points and B the last 40, B gets 100 points and A gets 20. An attacker
        // whose record no longer exists is passed over.
        K_PlayerStats* record = attacker.get();
        if (record == nullptr || record == &killer) {
            continue;
        }
        if (record->pS) {
            record->pS->score += kAssistScore;
        }
        if (record == _player.get() && scoreTextPos) {
            ShowFloatingText(kScoreTextTag, *scoreTextPos, 0.0f, std::to_string(kAssistScore));
        }
    }

    const bool byPlayer = _player && _player.get() == &killer;
    // This test goes by the killer's tag, whereas the score text below needs a match with the
    // looked-up _player record.
    if (headShot && IsPlayerObject(killer)) {
        OnPlayerHeadShotKill().Invoke();
    }
    if (byPlayer && scoreTextPos) {
        ShowFloatingText(kScoreTextTag, *scoreTextPos, 0.0f, std::to_string(kKillScore));
    }
    if (GameManager* hub = GameManager::instance().get()) {
        hub->OnKill(&killer, victim);
    }
}

void K_Health::ShowPlayerDamage(float damage) {
    engine::GameObject* label = damageLabel_.get();
    // An inactive label counts as gone, so the next hit starts a new number.
    Text3D* shown = label && label->activeSelf() ? label->GetComponent<Text3D>() : nullptr;
    // The pool hands its labels round: one another body took since is no longer this one's.
    if (shown != nullptr && shown->owner == this) {
        shownDamage_ += damage;
        // Hits of 30 and then 20 on the same label show 30 and then 50.
        shown->OnSpawn(engine::FloatToText(shownDamage_));
        return;
    }
    shownDamage_ = damage;
    damageLabel_ =
        ShowFloatingText(kDamageTextTag, *dmgtextPos, engine::CosmeticRandom::Range(-0.5f, 0.5f),
                         engine::FloatToText(damage));
}

engine::GameObject* K_Health::ShowFloatingText(const char* poolTag,
                                               const engine::GameObject& anchor,
                                               float sidewaysOffset,
                                               const std::string& text) const {
    K_ObjectPooler* pooler = K_ObjectPooler::instance().get();
    if (pooler == nullptr) {
        engine::Log::Warning(std::string("K_Health on '") + gameObject().name() +
                             "': no K_ObjectPooler in the scene, so the floating \"" + poolTag +
                             "\" is not shown");
        return nullptr;
    }
    const engine::Transform& at = anchor.transform();
    engine::GameObject* label = pooler->SpawnFromPool(
        poolTag, at.position() + glm::vec3(sidewaysOffset, 0.0f, 0.0f), at.rotation());
    if (label == nullptr) {
        return nullptr;
    }
    if (auto* text3d = label->GetComponent<Text3D>()) {
        // Marks the label as this body's; ShowPlayerDamage checks the mark before adding to a
        // number.
        text3d->owner = this;
        text3d->OnSpawn(text);
    }
    return label;
}

}  // namespace skirmish
