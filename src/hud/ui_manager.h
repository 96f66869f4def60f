#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/match_outcome.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class Loading;

// The sounds the match screen asks the sound service for, in the order a match uses them.
enum class UiSound {
    GameStart,
    Button,
    Victory,
    VictoryMusic,
    Defeat,
    HeadShot,
};

// The ads the match screen asks the ad service for. Without an ad service nobody listens and no
// ad is shown; a rewarded ad's completion is wired back to Rewards2x by the scene.
enum class UiAd {
    Interstitial,               // the main network's interstitial
    SecondNetworkInterstitial,  // the second network's video
    Rewarded,
};

// The match scene's screen controller: touch controls and HUD stay hidden until the start
// sequence ends, then pause / resume / restart / menu / next level, the headshot banner with
// its chance of slow motion, the strike camera's caption, and the end of the match: statistics,
// the victory or defeat sequence with the scorecard, and the payout of experience, coins, stars
// and unlocks (doubled for a rewarded video). One per match scene; the last one created is the
// instance.
class UiManager : public engine::Component {
public:
    // The match screen of the current engine (the last one created), like the hub's instance.
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::LastCreatedWins;
    static engine::Ref<UiManager>& instance();

    std::vector<engine::Ref<engine::GameObject>> Controls;     // touch controls
    std::vector<engine::Ref<engine::GameObject>> HUDElements;  // entry 0 hides for strikes
    engine::Ref<engine::GameObject> PauseDialouge;
    engine::Ref<engine::GameObject> WinDialouge;
    engine::Ref<engine::GameObject> LoseDialouge;
    engine::Ref<engine::GameObject> VictoryAnim;
    engine::Ref<engine::GameObject> DefeatAnim;
    engine::Ref<engine::GameObject> _scoreCardPanel;
    engine::Ref<engine::GameObject> _scorecardCloseBtn;
    engine::Ref<engine::GameObject> _scorecardNextBtn;
    engine::Ref<engine::Text> RewardText;                // coins won
    std::vector<engine::Ref<engine::Image>> _starsImgs;  // three stars
    engine::Ref<engine::Text> _GameOverHeadshotText;
    engine::Ref<engine::Text> _GameOverkillsText;
    engine::Ref<engine::Text> _GameWinHeadshotText;
    engine::Ref<engine::Text> _GameWinkillsText;
    // Why the match ended and its final score, on the end banners and dialogs.
    std::vector<engine::Ref<engine::Text>> _endReasonTexts;
    engine::Ref<engine::GameObject> _2xBtn;  // doubles the payout for a rewarded video
    bool gameOverOnce = true;                // kept for the scene layout; not read
    engine::Ref<engine::GameObject> headshotObj;
    engine::Ref<Loading> _loading;
    engine::Ref<engine::GameObject> BigCamText;  // overhead-camera caption panel
    engine::Ref<engine::Text> _bigcamtype;       // "AirStrike" or "Chopper"
    // The first-person kit's camera look, switched with the controls (but on again even before
    // the match runs, so the player can look round during a respawn countdown).
    engine::Ref<engine::Component> _fpsCamera;
    engine::Ref<engine::GameObject> grenadeButton;
    engine::Ref<engine::GameObject> pauseButton;
    bool scoreboardClosed = false;
    int baseXP = 0;
    int reward = 0;
    int headShotCount = 0;
    bool isShowingHeadShot = false;

    // Requests to the sound and ad services; each is silent while nobody listens.
    engine::Event<UiSound> soundRequested;
    engine::Event<UiAd> adRequested;
    // Raised with the length of every slow motion a headshot starts on the player's kit.
    engine::Event<float> bulletTimeRequested;

    void Awake() override;
    // Hides the controls before the scene's first picture: the intro's overview must not show
    // them for the frames until the delayed init.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Frees the cursor while a screen of buttons is up (pause, scorecard, end dialogs): the
    // player's kit locks it every frame for play, and this runs after it.
    void LateUpdate() override;

    // Whether a screen the player answers with buttons is up.
    bool ShowsButtonScreen() const;

    // The start sequence ended: the match runs and HUD and controls show.
    void StartGame();

    void Pause();
    void Resume();
    void Restart();
    void Menu();
    void NextLevel();

    void DisableAllControls();
    // The camera look always; the touch controls only while the match runs.
    void EnableAllControls();
    void DisableHUD();
    void EnableHUD();

    // The player killed with a headshot.
    void ShowHeadShot();
    // Strike targeting: caption on, controls and HUD entry 0 off; and back.
    void OpenBigCam(std::string s);
    void CloseBigCam();

    // Game-over listener: takes the outcome, then plays the win or lose sequence, which pays it.
    void GameOver(bool state);
    void OnScoreCardNextBtn();
    void On2xBtn();
    // The rewarded video was watched: the payout again, and twice the amount shown.
    void Rewards2x();

    // Pays this match (experience, coins, stars, unlocks and the end statistics, as one grant,
    // once per match) and shows the numbers on the dialogs.
    void GiveRewards(bool state);

private:
    engine::Routine init();
    engine::Routine ShowHeadShotBanner();
    engine::Routine WinRoutine();
    engine::Routine LoseRoutine();
    engine::Routine ShowScoreCard();
    engine::Routine WaitForScoreCardClosed();
    void LoadScene(int sceneNum);
    void LeaveMatch(int sceneNum);
    void ShowStars(int count);

    std::optional<MatchOutcome> outcome_;  // taken at the game over
    engine::Subscription gameOverSub_;
    engine::Subscription headShotSub_;
    engine::Subscription strikeTargetingSub_;
    engine::Subscription playerControlsSub_;
};

}  // namespace skirmish
