#pragma once

namespace skirmish {

namespace engine {
class Scene;
}
class Loading;
class TeamPlayerCreator;

// What the player sees while the lobby fills (about nine seconds): a screen canvas with the
// search clock, the two teams' columns of slots as they are revealed, the "VS" when the draw is
// done, and the loading bar of the match's scene after it. Without it the window stays black
// from launch until the match's intro.
void BuildRosterScreen(engine::Scene& scene, TeamPlayerCreator& lobby, Loading& loading);

}  // namespace skirmish
