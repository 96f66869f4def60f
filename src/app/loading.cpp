#include "app/loading.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {

namespace {

// A scene load reports 0.9 once the scene is built; activation takes it to 1.
constexpr double kBuiltProgress = 0.9;
// Float progress divided by 0.9 lands a hair below whole percents (0.405 / 0.9 = 0.44999...):
// the player must read 45%, so the truncation forgives that much.
constexpr double kPercentTolerance = 1e-4;

}  // namespace

float Loading::Fill(float progress) {
    return static_cast<float>(std::clamp(progress / kBuiltProgress, 0.0, 1.0));
}

std::string Loading::PercentText(float fill) {
    const double percent = std::floor(static_cast<double>(fill) * 100.0 + kPercentTolerance);
    return std::to_string(static_cast<int>(percent)) + "%";
}

void Loading::LoadScene(int sceneNum) {
    if (loadingPanel) {
        loadingPanel->SetActive(true);
    }
    StartRoutine(LoadAsync(sceneNum));
}

engine::Routine Loading::LoadAsync(int sceneNum) {
    // Held by value: the routine outlives this call.
    std::shared_ptr<engine::AsyncOperation> operation = engine().LoadSceneAsync(sceneNum);
    co_await engine::WaitForSeconds(waitTime);
    if (operation->failed) {
        // The engine has said why; the panel must not hide the screen the player is left on.
        if (loadingPanel) {
            loadingPanel->SetActive(false);
        }
        co_return;
    }
    if (sliderBar) {
        sliderBar->SetFillAmount(0.0f);
    }
    while (!operation->isDone) {
        const float fill = Fill(operation->progress);
        if (sliderBar) {
            sliderBar->SetFillAmount(fill);
        }
        if (loadingText) {
            loadingText->text = PercentText(fill);
        }
        co_await engine::WaitForNextFrame();
    }
}

}  // namespace skirmish
