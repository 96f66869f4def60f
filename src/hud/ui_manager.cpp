#include "hud/ui_manager.h"

#include <algorithm>
#include <cstdint>

#include "app/loading.h"
#include "combat/k_health.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/game_mode.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/kit/first_person_player.h"
#include "platform/prefs/preference_store.h"
#include "progress/currency_manager.h"
#include "progress/level_info.h"
#include "progress/pref_keys.h"
#include "progress/show_rank_info.h"

namespace skirmish {

namespace {

// The class-wide instance, one per engine.
struct UiManagerState {
    explicit UiManagerState(engine::Engine& /*owner*/) {}
    engine::Ref<UiManager> instance;
};

constexpr float kInitDelay = 0.1f;
constexpr float kHeadShotBannerSeconds = 1.25f;
constexpr float kEndBannerSeconds = 3.0f;
constexpr float kScoreCardNextDelay = 2.0f;
constexpr float kScoreCardPoll = 0.1f;
constexpr int kLossXp = 75;
constexpr int kWinXpBonus = 75;
constexpr int kMaxReward = 5000;
constexpr int kStarCount = 3;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::Text>& text, int value) {
    if (text) {
        text->text = std::to_string(value);
    }
}

void Save() {
    engine::PreferenceStore::Current().Flush();
}

void AddStat(StatsPrefs stat, std::int64_t amount) {
    prefs::Stat(stat).Add(amount);
}

bool IsMP() {
    return IsMultiplayerMode(AppController::SelectedMode);
}

// Coins go through the wallet so its change event reaches the counters on screen.
void PayCoins(int coins) {
    if (!CurrencyManager::instance()) {
        engine::Log::Warning("UiManager: no CurrencyManager in the run; " + std::to_string(coins) +
                             " coins of the payout are not paid");
        return;
    }
    CurrencyManager::instance()->AddCoins(coins);
}

}  // namespace

engine::Ref<UiManager>& UiManager::instance() {
    return engine::Engine::Current().Facility<UiManagerState>().instance;
}

void UiManager::Awake() {
    engine::Time::SetTimeScale(1.0f);
    instance() = this;
    StartRoutine(init());
}

engine::Routine UiManager::init() {
    co_await engine::WaitForSeconds(kInitDelay);
    DisableAllControls();
}

void UiManager::OnEnable() {
    gameOverSub_ = GameManager::OnGameOver().Subscribe([this](bool state) { GameOver(state); });
    headShotSub_ = K_Health::OnPlayerHeadShotKill().Subscribe([this] { ShowHeadShot(); });
}

void UiManager::OnDisable() {
    gameOverSub_.Reset();
    headShotSub_.Reset();
}

// --- controls and HUD

void UiManager::DisableAllControls() {
    if (_fpsCamera) {
        _fpsCamera->SetEnabled(false);
    }
    for (const auto& control : Controls) {
        Show(control, false);
    }
}

void UiManager::EnableAllControls() {
    if (_fpsCamera) {
        _fpsCamera->SetEnabled(true);
    }
    if (!GameManager::gameStart()) {
        return;  // the look works during the intro and a respawn, the touch controls do not
    }
    for (const auto& control : Controls) {
        Show(control, true);
    }
    const GameMode* mode =
        GameManager::instance() ? GameManager::instance()->currentMode.get() : nullptr;
    if (mode) {
        Show(grenadeButton, mode->_data.haveGrenade);
        Show(pauseButton, mode->_data.canBePaused);
    }
}

void UiManager::EnableHUD() {
    for (const auto& element : HUDElements) {
        Show(element, true);
    }
    EnableAllControls();
}

void UiManager::DisableHUD() {
    for (const auto& element : HUDElements) {
        Show(element, false);
    }
    DisableAllControls();
}

void UiManager::StartGame() {
    GameManager::gameStart() = true;
    soundRequested.Invoke(UiSound::GameStart);
    EnableHUD();
}

void UiManager::OpenBigCam(std::string s) {
    Show(BigCamText, true);
    if (_bigcamtype) {
        _bigcamtype->text = std::move(s);
    }
    DisableAllControls();
    if (!HUDElements.empty()) {
        Show(HUDElements.front(), false);
    }
}

void UiManager::CloseBigCam() {
    Show(BigCamText, false);
    EnableAllControls();
    if (!HUDElements.empty()) {
        Show(HUDElements.front(), true);
    }
}

// --- buttons

void UiManager::Pause() {
    Show(PauseDialouge, true);
    adRequested.Invoke(UiAd::Interstitial);
    soundRequested.Invoke(UiSound::Button);
    engine::Time::SetTimeScale(0.0f);
}

void UiManager::Resume() {
    soundRequested.Invoke(UiSound::Button);
    Show(PauseDialouge, false);
    engine::Time::SetTimeScale(1.0f);
}

void UiManager::Restart() {
    soundRequested.Invoke(UiSound::Button);
    adRequested.Invoke(UiAd::Interstitial);
    LoadScene(AppController::_gamePlayLoadingScene);
}

void UiManager::Menu() {
    soundRequested.Invoke(UiSound::Button);
    adRequested.Invoke(UiAd::SecondNetworkInterstitial);
    LoadScene(AppController::_mainMenuScene);
}

void UiManager::NextLevel() {
    AppController::SelectedLevelId += 1;
    soundRequested.Invoke(UiSound::Button);
    adRequested.Invoke(UiAd::Interstitial);
    LoadScene(AppController::_gamePlayLoadingScene);
}

void UiManager::LoadScene(int sceneNum) {
    if (!_loading) {
        engine::Log::Warning("UiManager: _loading is not assigned; scene " +
                             std::to_string(sceneNum) + " is not loaded");
        return;
    }
    _loading->LoadScene(sceneNum);
}

// --- headshots

void UiManager::ShowHeadShot() {
    headShotCount += 1;
    prefs::TotalHeadShots.Add(1);
    // A running total nobody reads during play: saved off the frame, so a burst of headshots
    // never stalls the game on the disk.
    engine::PreferenceStore::Current().FlushInBackground();
    if (!isShowingHeadShot) {
        StartRoutine(ShowHeadShotBanner());
    }
    // Of five equal draws two slow for 0.9 s and one for 0.8 s: slow motion is a treat.
    const int r = engine::Random::Range(0, 5);
    const float slow = (r == 1 || r == 2) ? 0.9f : (r == 3 ? 0.8f : 0.0f);
    if (slow > 0.0f) {
        if (GameManager::instance() && GameManager::instance()->_fp) {
            GameManager::instance()->_fp->StartBulletTime(slow);
        }
        bulletTimeRequested.Invoke(slow);
    }
    if (GameManager::instance()) {
        GameManager::instance()->OnObjectiveHappend(ObjectiveType::headshots);
    }
}

engine::Routine UiManager::ShowHeadShotBanner() {
    soundRequested.Invoke(UiSound::HeadShot);
    isShowingHeadShot = true;
    Show(headshotObj, true);
    co_await engine::WaitForSeconds(kHeadShotBannerSeconds);
    Show(headshotObj, false);
    isShowingHeadShot = false;
}

// --- end of the match

void UiManager::GameOver(bool state) {
    DisableHUD();
    // The started routine runs its first step now: on a loss the payout and the end statistics
    // are written before the counters below.
    StartRoutine(state ? WinRoutine() : LoseRoutine());
    if (IsMP()) {
        AddStat(StatsPrefs::MPmatches, 1);
        if (state) {
            AddStat(StatsPrefs::MPwins, 1);
            AddStat(StatsPrefs::MPwinstreak, 1);
        } else {
            prefs::Stat(StatsPrefs::MPwinstreak).Set(0);
        }
    } else {
        AddStat(StatsPrefs::LvlMatches, 1);
        if (state) {
            AddStat(StatsPrefs::LvlCleared, 1);
        }
    }
    Save();
}

// The end sequences wait in real time: the match may have ended in slow motion.
engine::Routine UiManager::WinRoutine() {
    soundRequested.Invoke(UiSound::Victory);
    Show(VictoryAnim, true);
    co_await engine::WaitForSecondsRealtime(kEndBannerSeconds);
    Show(VictoryAnim, false);
    soundRequested.Invoke(UiSound::VictoryMusic);
    co_await ShowScoreCard();
    co_await WaitForScoreCardClosed();
    engine::Log::Info("Player Wins");
    Show(WinDialouge, true);
    GiveRewards(true);
}

engine::Routine UiManager::LoseRoutine() {
    GiveRewards(false);
    engine::Log::Info("Player Lose");
    soundRequested.Invoke(UiSound::Defeat);
    Show(DefeatAnim, true);
    co_await engine::WaitForSecondsRealtime(kEndBannerSeconds);
    Show(DefeatAnim, false);
    co_await ShowScoreCard();
    co_await WaitForScoreCardClosed();
    Show(LoseDialouge, true);
}

// MP matches show the scorecard, whose next button appears after a moment; the campaign and
// zombie matches go straight to their dialog.
engine::Routine UiManager::ShowScoreCard() {
    if (!IsMP()) {
        OnScoreCardNextBtn();
        co_return;
    }
    Show(_scoreCardPanel, true);
    Show(_scorecardCloseBtn, false);
    co_await engine::WaitForSecondsRealtime(kScoreCardNextDelay);
    Show(_scorecardNextBtn, true);
}

engine::Routine UiManager::WaitForScoreCardClosed() {
    while (!scoreboardClosed) {
        co_await engine::WaitForSecondsRealtime(kScoreCardPoll);
    }
}

void UiManager::OnScoreCardNextBtn() {
    Show(_scoreCardPanel, false);
    scoreboardClosed = true;
}

K_PlayerStats* UiManager::PlayerRecord() {
    if (!GameManager::instance() || !GameManager::instance()->_fp) {
        return nullptr;
    }
    return GameManager::instance()->_fp->gameObject().GetComponent<K_PlayerStats>();
}

void UiManager::GiveRewards(bool state) {
    K_PlayerStats* p = PlayerRecord();
    UpdateGameEndStats(p);
    if (!p) {
        engine::Log::Warning(
            "UiManager: the hub has no first-person player with a K_PlayerStats; "
            "the match pays nothing");
        return;
    }
    if (!state) {
        LevelInfo::increaseXp(kLossXp);
        return;
    }
    const playerScore& score = *p->pS;
    baseXP = 25 + 5 * score.kills + score.capturePoints;
    LevelInfo::increaseXp(baseXP + kWinXpBonus);
    // Computed wide: a level index far past the campaign must still clamp, not wrap.
    std::int64_t earned = 0;
    switch (AppController::SelectedMode) {
        case GameModeType::Levels:
            earned = 20ll * AppController::SelectedLevelId + 2ll * baseXP + 100;
            UpdateStars();
            UnlockLevel();
            break;
        case GameModeType::ZombieMode:
            earned = 20ll * AppController::SelectedLevelId + 2ll * baseXP + 100;
            UnlockZombieLevel();
            break;
        default:
            showRankInfo::increaseRankXp(baseXP);
            earned = 2ll * baseXP;
            ShowStars(kStarCount);
            break;
    }
    reward = static_cast<int>(std::clamp<std::int64_t>(earned, 0, kMaxReward));
    PayCoins(reward);
    // The coins shown on the dialog must survive the app being closed on it.
    Save();
    SetText(RewardText, reward);
}

void UiManager::UpdateGameEndStats(K_PlayerStats* p) {
    SetText(_GameOverHeadshotText, headShotCount);
    SetText(_GameWinHeadshotText, headShotCount);
    if (!p) {
        return;
    }
    const playerScore& score = *p->pS;
    SetText(_GameOverkillsText, score.kills);
    SetText(_GameWinkillsText, score.kills);
    if (IsMP()) {
        AddStat(StatsPrefs::MPkills, score.kills);
        AddStat(StatsPrefs::MPheadshots, headShotCount);
        AddStat(StatsPrefs::MPdeaths, score.deaths);
    } else {
        AddStat(StatsPrefs::LvlKills, score.kills);
        AddStat(StatsPrefs::LvlHeadshots, headShotCount);
    }
}

void UiManager::ShowStars(int count) {
    for (std::size_t i = 0; i < _starsImgs.size(); ++i) {
        if (_starsImgs[i]) {
            _starsImgs[i]->gameObject().SetActive(static_cast<int>(i) < count);
        }
    }
}

void UiManager::UpdateStars() {
    const GameMode* mode =
        GameManager::instance() ? GameManager::instance()->currentMode.get() : nullptr;
    const int n = mode ? mode->getStars() : 0;
    ShowStars(n);
    engine::Log::Info("Stars:" + std::to_string(n));
    const std::string key =
        prefs::uStars(AppController::SelectedEnvironment, AppController::SelectedLevelId);
    auto& store = engine::PreferenceStore::Current();
    if (store.GetInt(key, 0) < n) {
        store.SetInt(key, n);  // a worse replay never takes stars away
    }
}

void UiManager::UnlockLevel() {
    const std::string key = prefs::uLevels(AppController::SelectedEnvironment);
    if (engine::PreferenceStore::Current().GetInt(key, 0) >= AppController::SelectedLevelId + 1) {
        return;  // a level already cleared unlocks nothing new
    }
    prefs::TotalMissionsCompleted.Add(1);
    Save();
    AddToStoredInt(key, 1, 0);
}

void UiManager::UnlockZombieLevel() {
    ShowStars(kStarCount);
    if (prefs::ZombieLevels.Get() < AppController::SelectedLevelId + 1) {
        prefs::ZombieLevels.Add(1);
    }
}

void UiManager::On2xBtn() {
    if (!adRequested.HasListeners()) {
        engine::Log::Info("UiManager: no ad service; the payout is not doubled");
    }
    adRequested.Invoke(UiAd::Rewarded);
}

void UiManager::Rewards2x() {
    LevelInfo::increaseXp(baseXP + kWinXpBonus);
    PayCoins(reward);
    Save();
    SetText(RewardText, 2 * reward);
    Show(_2xBtn, false);
}

}  // namespace skirmish
