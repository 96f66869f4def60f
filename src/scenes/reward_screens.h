#pragma once

namespace skirmish {

struct CommandLine;

// The rewards' screens on their own, for --scene: each a menu scene with the wallet's counters
// and one panel open ("spin", "daily", "reward-panel"). The main menu carries the same panels
// through their builders.
void OpenSpinScreen(const CommandLine& options);
void OpenDailyRewardsScreen(const CommandLine& options);
void OpenRewardPanelScreen(const CommandLine& options);

}  // namespace skirmish
