#pragma once

#include "platform/physics/collider.h"

namespace skirmish::engine {

// An oriented box of `size` (full edge lengths, before the object's scale) around `center`.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f),
                         bool trigger = false);

    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    ColliderGeometry geometry() const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace skirmish::engine
