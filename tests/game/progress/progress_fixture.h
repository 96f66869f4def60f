#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/player_data.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "platform/ui/widgets.h"
#include "progress/currency_manager.h"

namespace skirmish::progress_test {

// A fresh store on disk (so flushes can be checked by reopening it), an engine and a live scene.
class ProgressTest : public ::testing::Test {
protected:
    engine::PreferenceStore& store() { return prefs_.store(); }
    // The store as the next run would find it: only what was flushed.
    engine::PreferenceStore& Restart() { return prefs_.Reopen(); }

    engine::GameObject* Make(const std::string& name) { return scene_.CreateObject(name); }

    // A text with an animator that offers "zoom", as the level and rank displays expect.
    engine::Text* ZoomingText(const std::string& name) {
        engine::GameObject* object = Make(name);
        object->AddComponent<engine::Animator>(
            engine::AnimatorController::Builder("zoom text").Trigger("zoom").Build());
        return object->AddComponent<engine::Text>();
    }
    static int Zooms(const engine::Text& text) {
        return text.gameObject().GetComponent<engine::Animator>()->TriggerCount("zoom");
    }

    // Frames of 1/60 s for `seconds` of game time (plus one, so waits that end right on the
    // boundary have resumed).
    void RunSeconds(double seconds) { engine_.RunFrames(static_cast<int>(seconds * 60.0) + 1); }

    engine::TemporaryPreferenceStore prefs_;  // outlives the engine
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.CreateLiveScene("progress test");
    engine::LogCapture log_;
};

// Every change event the wallet raises while this lives, with its key text, in order.
class WalletEvents {
public:
    WalletEvents() {
        coinSub_ = CurrencyManager::coinsChangedEvent().Subscribe(
            [this](const std::string& key) { coins.push_back(key); });
        gemSub_ = CurrencyManager::gemsChangedEvent().Subscribe(
            [this](const std::string& key) { gems.push_back(key); });
    }

    std::vector<std::string> coins;
    std::vector<std::string> gems;

private:
    engine::Subscription coinSub_;
    engine::Subscription gemSub_;
};

// Sixteen ranks; climbing into rank i costs 100 * i, so rank k needs 50 * k * (k + 1) in total
// and the top rank (15) needs 12000.
inline PlayerDataAsset RankTable(int rows = kMinimumRankCount) {
    auto pd = std::make_shared<playerData>();
    pd->_avatarSprites = {"avatar0", "avatar1", "avatar2"};
    pd->_bordersSprites = {"border0", "border1"};
    pd->_flagSprites = {"flag0", "flag1", "flag2", "flag3"};
    for (int i = 0; i < rows; ++i) {
        pd->_ranks.push_back(
            Rank{"rank" + std::to_string(i), "badge" + std::to_string(i), 100 * i});
    }
    return pd;
}

}  // namespace skirmish::progress_test
