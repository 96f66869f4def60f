#pragma once

namespace skirmish {

namespace engine {
class Scene;
}
struct MatchHud;

// The match scene's ads, when the run has an ads service (the window; a headless match has
// none and gets nothing here): the scene's rewarded video, bound to the doubled payout, its
// no-video panel, and the match screen's interstitials.
void AddMatchAds(engine::Scene& scene, const MatchHud& hud);

}  // namespace skirmish
