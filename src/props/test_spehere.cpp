#include "props/test_spehere.h"

#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace skirmish {

void TestSpehere::Update() {
    // The result is deliberately unused: the probe only shows the cast's cost in a profile.
    (void)engine::Physics::SphereCast(transform().position(), radius, transform().forward(),
                                      maxDistance);
}

}  // namespace skirmish
