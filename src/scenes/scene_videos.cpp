/*
 * Connects a scene's rewarded-ad manager to one shared slot that holds the callback of the request
 * in progress. A request fills the slot and asks the manager for a video; the three listeners
 * empty it with the matching outcome. The request and the listeners share ownership of the slot,
 * so it outlives the function that creates it.
 */
#include "scenes/scene_videos.h"

#include <memory>
#include <utility>

#include "ads/rewarded_ad_manager.h"
#include "platform/ads/ad_platform.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace skirmish {

namespace {

// The request waiting for the video on screen.
struct Waiting {
    std::function<void(VideoOutcome)> ended;

    void End(VideoOutcome outcome) {
        if (ended) {
            // The slot is emptied before the call, so a callback that asks for another video keeps
            // its new entry, and a second end event finds nothing to run.
            auto call = std::move(ended);
            ended = nullptr;
            call(outcome);
        }
    }
};

}  // namespace

SceneVideos AddSceneVideos(engine::Scene& scene) {
    auto waiting = std::make_shared<Waiting>();
    SceneVideos videos;
    videos.withOutcome = [waiting](std::function<void(VideoOutcome)> ended) {
        RewardedAdManager* manager = RewardedAdManager::_instance().get();
        if (manager == nullptr) {
            ended(VideoOutcome::Unavailable);
            return;
        }
        // Stored before the show call, so an outcome reported during that call still finds its
        // callback.
        waiting->ended = std::move(ended);
        manager->ShowRewardedAd();
    };
    if (engine::Engine::Current().Facility<engine::AdPlatform>().service() == nullptr) {
        return videos;  // no manager: every request answers "no video"
    }
    auto* manager = scene.CreateObject("RewardedAds")->AddComponent<RewardedAdManager>();
    manager->AddCompletedListener([waiting] { waiting->End(VideoOutcome::Completed); });
    // The manager keeps the bindings' subscriptions for as long as it lives.
    manager->AddClosedEarlyListener([waiting] { waiting->End(VideoOutcome::Skipped); });
    manager->AddNoAdListener([waiting] { waiting->End(VideoOutcome::Unavailable); });
    return videos;
}

std::function<void(std::function<void()> onCompleted)> CompletedOrNotice(
    const SceneVideos& videos, engine::GameObject* notice) {
    // The request is copied, so `videos` may be a temporary. A skipped video does nothing, and so
    // does an unavailable one whose notice is gone.
    return [request = videos.withOutcome,
            notice = engine::Ref<engine::GameObject>(notice)](std::function<void()> onCompleted) {
        request([onCompleted = std::move(onCompleted), notice](VideoOutcome outcome) {
            if (outcome == VideoOutcome::Completed && onCompleted) {
                onCompleted();
            } else if (outcome == VideoOutcome::Unavailable && notice) {
                notice->SetActive(true);
            }
        });
    };
}

}  // namespace skirmish
