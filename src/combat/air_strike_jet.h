#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Routine;
}

// The air-strike jet: a scene object, inactive until the hub sends it at a picked point. It
// turns toward the point, flies straight on over it for 200 m, drops its bombs once when it
// comes within 15 m of the point, and switches itself off at the end of the run.
class AirStrikeJet : public engine::Component {
public:
    static constexpr float kRunLength = 200.0f;    // metres past the start, straight on
    static constexpr float kDropDistance = 15.0f;  // from the target
    static constexpr float kArrivalDistance = 0.1f;
    static constexpr float kDelayBeforeDrop = 0.25f;
    static constexpr float kBombInterval = 0.05f;
    static constexpr int kBombsPerBay = 2;

    std::vector<engine::Ref<engine::GameObject>> weaponHolder;  // bomb bays
    engine::ObjectTemplate _bombPrefab;
    float Speed = 1.0f;          // metres per second
    glm::vec3 initialPos{0.0f};  // parking position, recorded before the first frame
    bool isAttacking = false;

    void OnEnable() override;
    void Start() override;

    // Starts a run over `targetPos` unless one is going on.
    void Attack(glm::vec3 targetPos);
    // Ends the run where it is: an unfinished drop ends too, and the jet switches off.
    void StopTHis();

    bool payloadDropped() const { return dropped_; }

private:
    engine::Routine Run(glm::vec3 targetPos);
    engine::Routine Drop();

    bool dropped_ = false;
};

}  // namespace skirmish
