#pragma once

#include "platform/physics/collider.h"

namespace skirmish::engine {

// A capsule around `center` along `direction` (0 = X, 1 = Y, 2 = Z): `height` is its full length
// from end to end, never less than the diameter.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const glm::vec3& center = glm::vec3(0.0f),
                    bool trigger = false);

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    ColliderGeometry geometry() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace skirmish::engine
