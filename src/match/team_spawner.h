#pragma once

#include "match/spawner.h"
#include "platform/core/event.h"

namespace skirmish {

// The match spawner of the MP modes: stops spawning for good when the match ends.
class Team_Spawner : public Spawner {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Respawn(engine::GameObject& g, int teamId, float _waitTime) override;
    void RespawnPlayer(float _t) override;

private:
    engine::Subscription gameOverSub_;
};

}  // namespace skirmish
