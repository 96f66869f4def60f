#include "player/playert_character_in_game_animation_handler.h"

#include "match/game_manager.h"
#include "match/spawner.h"
#include "platform/core/transform.h"

namespace skirmish {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(shown);
    }
}

}  // namespace

void PlayertCharacterInGameAnimationHandler::OnEnable() {
    gameOverSub_ = GameManager::OnGameOver().Subscribe([this](bool win) { OnGameOver(win); });
    controlsSub_ = Spawner::OnPlayerControls().Subscribe([this](bool on) {
        if (on) {
            EndDeathView();
        }
    });
    // A respawn switches the player off and on again, which ends a death film still running:
    // its last step (back to first person) must not be lost with it.
    EndDeathView();
}

void PlayertCharacterInGameAnimationHandler::OnDisable() {
    gameOverSub_.Reset();
    controlsSub_.Reset();
}

void PlayertCharacterInGameAnimationHandler::OnDeath() {
    StopRoutine(death_);
    death_ = StartRoutine(DeathSequence());
}

engine::Routine PlayertCharacterInGameAnimationHandler::DeathSequence() {
    Show(_playerCam, false);
    Show(_deathAnimationCam, true);
    ShowDisplay(characterAnimType::Death, -0.6f);
    co_await engine::WaitForSeconds(kDeathSequenceSeconds);
    EndDeathView();
}

void PlayertCharacterInGameAnimationHandler::EndDeathView() {
    const engine::GameObject* deathCam = _deathAnimationCam.get();
    if (!deathCam || !deathCam->activeSelf()) {
        return;  // not filming a death: the final pose or play keeps its cameras
    }
    StopRoutine(death_);
    Show(_PDM, false);
    Show(_playerCam, true);
    Show(_deathAnimationCam, false);
}

void PlayertCharacterInGameAnimationHandler::OnGameOver(bool win) {
    StopRoutine(death_);
    Show(_deathAnimationCam, false);
    Show(_playerCam, false);
    Show(_finalAnimationCam, true);
    ShowDisplay(win ? characterAnimType::Victory : characterAnimType::Lose, -1.2f);
}

void PlayertCharacterInGameAnimationHandler::ShowDisplay(characterAnimType pose, float height) {
    pose_ = pose;
    if (engine::GameObject* display = _PDM.get()) {
        display->transform().SetLocalPosition(glm::vec3(0.0f, height, 0.0f));
        display->SetActive(true);
    }
    poseChanged.Invoke(pose);
}

}  // namespace skirmish
