#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace skirmish::engine {

class GameObject;

// A fresh value of a counter shared by every transform (and collider shapes): larger than any
// value handed out before, so "has anything changed since I looked" is one comparison.
std::uint64_t NextChangeStamp();

// Position, rotation and scale of an object relative to its parent, and the hierarchy itself.
// Axes: +Y up, +Z forward, +X right. A positive yaw turns forward towards +X, a positive pitch
// tips it down. World values are derived from the chain of parents on demand and remembered
// until the world change stamp says a local value up the chain changed: soldiers' bones, body
// parts and colliders read their world pose many times a frame, and most of them did not move.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const glm::quat& r) {
        localRotation_ = glm::normalize(r);
        Touch();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Touch();
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

    // Euler angles in degrees: pitch about X, yaw about Y, roll about Z, applied roll, pitch, yaw.
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(const glm::vec3& eulerDegrees);  // in local space
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::mat4 localToWorldMatrix() const { return WorldMatrix(); }
    glm::mat4 worldToLocalMatrix() const { return InverseWorldMatrix(); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    Transform* parent() const { return parent_; }
    Transform* root();
    // Re-parents this transform (nullptr: a root of its scene). With worldPositionStays the
    // object keeps its place in the world; otherwise its local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Finds a direct child by name, or a descendant by a path like "Body/Head".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // The newest change stamp of this transform and its parents: it differs from a value read
    // earlier exactly when the world pose or scale may have changed since (a local value of
    // any of them was set, or one of them was re-parented). Lets caches skip unmoved objects.
    std::uint64_t worldChangeStamp() const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Scene;

    void Touch() { changeStamp_ = NextChangeStamp(); }
    const glm::mat4& WorldMatrix() const;
    const glm::mat4& InverseWorldMatrix() const;

    // A world value remembered with the world change stamp it was derived at. Stamps start at
    // 1, so the 0 of a fresh cache never matches.
    template <typename Value>
    struct Remembered {
        Value value{};
        std::uint64_t stamp = 0;
    };

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changeStamp_ = NextChangeStamp();
    mutable Remembered<glm::mat4> localToWorld_;
    mutable Remembered<glm::mat4> worldToLocal_;
    mutable Remembered<glm::vec3> position_;
    mutable Remembered<glm::quat> rotation_;
    mutable Remembered<glm::vec3> lossyScale_;
};

// Rotation from Euler angles in degrees (pitch X, yaw Y, roll Z), the convention of Transform.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace skirmish::engine
