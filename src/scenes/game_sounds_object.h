#pragma once

namespace skirmish {

namespace engine {
class Scene;
}

class GameSoundsManager;

// The sound service as a scene carries it: one object with its three sources (clicks and the
// announcer on the effects group, the music looping on the music group). A menu scene's
// service lives on across scenes (ismenu: menu music); a match's is marked destroyOther and
// brings the match music for its own lifetime.
GameSoundsManager* AddGameSounds(engine::Scene& scene, bool ismenu, bool destroyOther);

}  // namespace skirmish
