#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

// The ears of the scene, on the camera the player looks through: positional sources are
// attenuated by their distance from it and panned by where they lie to its right or left. The
// listener enabled last is the one heard; with none, positional sources play as plain ones.
class AudioListener : public Component {
public:
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace skirmish::engine
