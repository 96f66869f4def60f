/*
 * Works out the player's rank from the stored total of rank experience, shows it and stores it for
 * others to read. Enabling the display runs the calculation once; holding X adds experience and
 * runs it again every frame.
 */
#include "progress/show_rank_info.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "platform/prefs/preference_store.h"
#include "progress/experience_bar.h"
#include "progress/grant.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

// Held down, the developer key adds this much every frame.
constexpr int kDeveloperXpPerFrame = 5;

}  // namespace

void showRankInfo::increaseRankXp(int x) {
    static_cast<void>(Grant("rank experience").Add(prefs::playerRankXp.key, x).Apply());
}

int showRankInfo::XpToNextRank(int currentRank) const {
    // Rank 3 is measured against row 4, for example; at kTopRank the rank's own row is used, since
    // the size check promises no row beyond it.
    const int row = currentRank >= kTopRank ? currentRank : currentRank + 1;
    const Rank* rank = PD ? PD->RankAt(row) : nullptr;
    if (!rank) {
        engine::Log::Warning("showRankInfo on '" + gameObject().name() + "': no rank row " +
                             std::to_string(row) + " to measure rank " +
                             std::to_string(currentRank) + " against");
        return 0;
    }
    return rank->_pointstoReach;
}

bool showRankInfo::HasUsableTable() const {
    if (!PD) {
        engine::Log::Warning("showRankInfo on '" + gameObject().name() +
                             "': PD (the playerData asset) is not assigned; the rank is not shown");
        return false;
    }
    // With this many rows, every index from 0 to kTopRank exists, which getRank relies on when it
    // indexes the table directly.
    if (PD->_ranks.size() < static_cast<std::size_t>(kMinimumRankCount)) {
        engine::Log::Warning("showRankInfo on '" + gameObject().name() +
                             "': the rank table holds " + std::to_string(PD->_ranks.size()) +
                             " ranks, fewer than the " + std::to_string(kMinimumRankCount) +
                             " the rank rules read");
        return false;
    }
    return true;
}

void showRankInfo::getRank(int xp) {
    if (!HasUsableTable()) {
        return;
    }
    int rank = 0;
    // Each row holds the cost of one step, not a running total. If rows 1 and 2 cost 100 and 250,
    // 300 experience pays the first step, leaves 200 and stops at rank 1.
    while (rank < kTopRank && xp >= XpToNextRank(rank)) {
        xp -= XpToNextRank(rank);
        ++rank;
    }
    const Rank& row = PD->_ranks[static_cast<std::size_t>(rank)];

    // currentRank starts at 1, so a first showing at any other rank also counts as a change.
    if (rank != currentRank) {
        if (rankText) {
            FireZoom(*rankText, "showRankInfo on '" + gameObject().name() + "'");
        }
        currentRank = rank;
    }
    if (rankImg) {
        rankImg->sprite = row._rankSprite;
    }
    // Written on every showing, changed or not: the match reads the player's rank from here.
    prefs::playerRank.Set(rank);
    engine::PreferenceStore::Current().Flush();
    if (rankText) {
        rankText->text = row._rankName;
    }
    if (rankBarImg) {
        // By now xp is only what is left after the paid steps: 200 towards 250 fills 0.8. The cast
        // avoids integer division, which would give 0 for a part-filled step.
        RestartBarFill(*this, barRoutine_, rankBarImg, static_cast<float>(xp) / XpToNextRank(rank));
    }
}

void showRankInfo::CheckRank() {
    getRank(prefs::playerRankXp.Get());
}

void showRankInfo::OnEnable() {
    CheckRank();
}

void showRankInfo::Update() {
    if (engine::TouchInput::GetKey("X")) {
        increaseRankXp(kDeveloperXpPerFrame);
        CheckRank();
    }
}

}  // namespace skirmish
