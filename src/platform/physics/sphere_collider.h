#pragma once

#include "platform/physics/collider.h"

namespace skirmish::engine {

// A sphere of `radius` around `center`; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f),
                            bool trigger = false);

    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderGeometry geometry() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace skirmish::engine
