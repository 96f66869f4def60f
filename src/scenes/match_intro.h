#pragma once

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class CutsceneTest;
class GameStarter;

// The campaign and zombie intro, as a level designer sets it up around the player: a wall with
// a double door a few steps ahead of the player's character, a camera over its shoulder, lamps
// over the door that light one after another (one of them flickering), and a screen with the
// fade and the skip button. The set is the start sequence's intro rig (`_cutsceneCam`): shown
// while the intro plays and hidden, fade and all, when the match starts. It has no colliders,
// so it never stands in the match's way.
//
// `player` is the player's root (the set follows it to whichever start the level picks);
// `characterDisplay` is the display whose model readies its weapon (may be null).
CutsceneTest* AddMatchIntro(engine::Scene& scene, GameStarter& starter, engine::GameObject& player,
                            engine::GameObject* characterDisplay);

}  // namespace skirmish
