#include "hud/ui_manager.h"

#include "app/loading.h"
#include "combat/k_health.h"
#include "hud/end_reason.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/game_mode.h"
#include "match/k_player_stats.h"
#include "match/match_settlement.h"
#include "match/spawner.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/kit/first_person_player.h"
#include "platform/prefs/preference_store.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

// The class-wide instance, one per engine.
using MatchScreen = engine::ClassWide<UiManager>;

constexpr float kInitDelay = 0.1f;
constexpr float kHeadShotBannerSeconds = 1.25f;
constexpr float kEndBannerSeconds = 3.0f;
constexpr float kScoreCardNextDelay = 2.0f;
constexpr float kScoreCardPoll = 0.1f;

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

bool IsMP() {
    return IsMultiplayerMode(AppController::SelectedMode);
}

}  // namespace

engine::Ref<UiManager>& UiManager::instance() {
    return MatchScreen::instance();
}

void UiManager::Awake() {
    engine::Time::SetTimeScale(1.0f);
    MatchScreen::Claim(*this);
    StartRoutine(init());
}

void UiManager::Start() {
    DisableAllControls();
}

engine::Routine UiManager::init() {
    co_await engine::WaitForSeconds(kInitDelay);
    DisableAllControls();
}

void UiManager::OnEnable() {
    gameOverSub_ = GameManager::OnGameOver().Subscribe([this](bool state) { GameOver(state); });
    headShotSub_ = K_Health::OnPlayerHeadShotKill().Subscribe([this] { ShowHeadShot(); });
    strikeTargetingSub_ =
        GameManager::OnStrikeTargeting().Subscribe([this](bool picking, ScoreStreakType s) {
            if (picking) {
                OpenBigCam(s == ScoreStreakType::airstrike ? "AirStrike" : "Chopper");
            } else {
                CloseBigCam();
            }
        });
    playerControlsSub_ = Spawner::OnPlayerControls().Subscribe(
        [this](bool on) { on ? EnableAllControls() : DisableAllControls(); });
}

void UiManager::OnDisable() {
    gameOverSub_.Reset();
    headShotSub_.Reset();
    strikeTargetingSub_.Reset();
    playerControlsSub_.Reset();
}

void UiManager::LateUpdate() {
    if (ShowsButtonScreen()) {
        engine::TouchInput::SetLockState(engine::CursorLockMode::None);
    }
}

bool UiManager::ShowsButtonScreen() const {
    for (const auto* screen : {&PauseDialouge, &WinDialouge, &LoseDialouge, &_scoreCardPanel}) {
        if (const engine::GameObject* object = screen->get();
            object && object->activeInHierarchy()) {
            return true;
        }
    }
    return false;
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
    LeaveMatch(AppController::_gamePlayLoadingScene);
}

void UiManager::Menu() {
    soundRequested.Invoke(UiSound::Button);
    adRequested.Invoke(UiAd::SecondNetworkInterstitial);
    if (engine().IsSceneRegistered(AppController::_mainMenuScene)) {
        LeaveMatch(AppController::_mainMenuScene);
        return;
    }
    // Without a main menu in this build the player who leaves a match is taken to where the
    // menus would lead: the lobby of a new match (the same mode and map), not a dead end.
    engine::Log::Info("UiManager: no main menu scene (" +
                      std::to_string(AppController::_mainMenuScene) +
                      ") in this build; MENU opens a new match's lobby");
    LeaveMatch(AppController::_gamePlayLoadingScene);
}

void UiManager::NextLevel() {
    AppController::SelectedLevelId += 1;
    soundRequested.Invoke(UiSound::Button);
    adRequested.Invoke(UiAd::Interstitial);
    LeaveMatch(AppController::_gamePlayLoadingScene);
}

// Leaving from the pause panel must not carry the pause into the next scene: its timed steps
// (the lobby's reveal, the loading bar's wait) would never run and the window would stay black.
void UiManager::LeaveMatch(int sceneNum) {
    Show(PauseDialouge, false);
    engine::Time::SetTimeScale(1.0f);
    LoadScene(sceneNum);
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
    // The outcome is taken now, as the match ends: whatever happens on the end screens (a
    // grenade still in the air) is no part of it.
    outcome_ = CurrentMatchOutcome(state, headShotCount);
    const std::string reason = EndReasonText(CurrentEndFacts(state));
    for (const auto& text : _endReasonTexts) {
        if (text) {
            text->text = reason;
        }
    }
    // The started routine runs its first step now: on a loss the whole payout, statistics
    // included, is saved before the defeat banner shows.
    StartRoutine(state ? WinRoutine() : LoseRoutine());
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
    if (!adRequested.HasListeners()) {
        // The offer is a rewarded video: with no ad service it could only do nothing when
        // pressed, so it is not made.
        Show(_2xBtn, false);
        engine::Log::Info("UiManager: no ad service; the 2X COINS offer is not shown");
    }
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

// The payout is the rule's (one grant, paid once per match); the screen only shows it.
void UiManager::GiveRewards(bool state) {
    SetText(_GameOverHeadshotText, headShotCount);
    SetText(_GameWinHeadshotText, headShotCount);
    if (!outcome_) {
        // No player record at the game over (which said so), or no game over at all.
        engine::Log::Warning(
            std::string("UiManager: no outcome of the match to pay (asked for a ") +
            (state ? "win" : "loss") + "); nothing is paid");
        return;
    }
    SetText(_GameOverkillsText, outcome_->kills);
    SetText(_GameWinkillsText, outcome_->kills);
    const MatchPayout& payout =
        MatchSettlement::Current().Settle(GameManager::instance().get(), *outcome_);
    baseXP = payout.baseXP;
    reward = payout.reward;
    if (payout.starsShown) {
        ShowStars(*payout.starsShown);
    }
    if (outcome_->won && outcome_->mode == GameModeType::Levels) {
        engine::Log::Info("Stars:" + std::to_string(outcome_->stars));
    }
    if (outcome_->won) {
        SetText(RewardText, reward);
    }
}

void UiManager::ShowStars(int count) {
    for (std::size_t i = 0; i < _starsImgs.size(); ++i) {
        if (_starsImgs[i]) {
            _starsImgs[i]->gameObject().SetActive(static_cast<int>(i) < count);
        }
    }
}

void UiManager::On2xBtn() {
    if (!adRequested.HasListeners()) {
        engine::Log::Info("UiManager: no ad service; the payout is not doubled");
    }
    adRequested.Invoke(UiAd::Rewarded);
}

void UiManager::Rewards2x() {
    if (!MatchSettlement::Current().Double(GameManager::instance().get())) {
        return;  // nothing paid, so the amount shown stays as it is
    }
    SetText(RewardText, 2 * reward);
    Show(_2xBtn, false);
}

}  // namespace skirmish
