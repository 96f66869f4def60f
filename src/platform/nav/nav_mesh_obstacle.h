#pragma once

#include "platform/core/component.h"

namespace skirmish::engine {

class NavCrowd;

// Something the navigation agents keep clear of without being one of them: the player, who
// walks by the kit's own controller and not along the mesh. Without it an agent sent to the
// player (a zombie, a knife fighter) walks right into the player's body and its blade into the
// camera. It joins the engine's crowd while enabled; agents steer round it, are pushed out of
// it (it does not give way), and a destination on it is moved to a free point round it.
class NavMeshObstacle : public Component {
public:
    float radius = 0.5f;  // metres, on the ground plane, round the object's position

    ~NavMeshObstacle() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    NavCrowd* crowd_ = nullptr;
};

}  // namespace skirmish::engine
