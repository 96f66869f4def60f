/*
 * Keeps local position, rotation and scale as the truth and derives world values by walking up the
 * parents. A setter converts world input to local, stores it and calls Touch, which takes a new
 * stamp; nothing is pushed down to children. A world read compares the newest stamp on its parent
 * chain with the one beside its remembered value and recomputes on a mismatch. Any code that
 * writes a local value or parent_ directly must therefore call Touch as well, or stale values are
 * returned.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace skirmish::engine {

std::uint64_t NextChangeStamp() {
    // Shared by engines on other threads too: atomic, so every stamp is unique and newer ones
    // are larger on the thread that reads them.
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// With stamps 5 here and 9 on the parent the result is 9; setting a local value here next takes,
// say, 10, and the result becomes 10. A new parent may carry older stamps than the former one, so
// re-parenting has to touch this transform too.
std::uint64_t Transform::worldChangeStamp() const {
    std::uint64_t newest = changeStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        newest = std::max(newest, t->changeStamp_);
    }
    return newest;
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of yaw * pitch * roll; angles are reported in [0, 360) like an editor would.
    const glm::mat3 m = glm::mat3_cast(q);
    // m * (0,0,1) is forward; m * (0,1,0) is up.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    // Beyond about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis and cannot
    // be told apart. Roll is then reported as 0 and yaw takes the whole turn: pitch 90, yaw 30,
    // roll 10 comes back as 90, 20, 0.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -30 becomes 330. A tiny negative such as -0.0001 would become
        // 359.9999; the last step reports it as 0.
        float w = std::fmod(deg, 360.0f);
        if (w < 0.0f) {
            w += 360.0f;
        }
        return w >= 359.9995f ? 0.0f : w;
    };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

// The remembered values are computed exactly as an uncached read would compute them (the same
// operations in the same order), so a cached read returns the very same bits: replays stay
// identical whether or not a value was remembered.
const glm::mat4& Transform::WorldMatrix() const {
    // A const read may write the mutable caches here and up the chain, so reads of one hierarchy
    // from two threads need outside locking.
    const std::uint64_t stamp = worldChangeStamp();
    if (localToWorld_.stamp != stamp) {
        // Applied right to left: scale, then rotation, then translation.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        localToWorld_.value = parent_ ? parent_->WorldMatrix() * local : local;
        localToWorld_.stamp = stamp;
    }
    return localToWorld_.value;
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    const std::uint64_t stamp = worldChangeStamp();
    if (worldToLocal_.stamp != stamp) {
        // Needs a non-zero scale on every axis up the chain; a zero makes the matrix singular.
        worldToLocal_.value = glm::inverse(WorldMatrix());
        worldToLocal_.stamp = stamp;
    }
    return worldToLocal_.value;
}

glm::vec3 Transform::position() const {
    if (!parent_) {
        return localPosition_;
    }
    const std::uint64_t stamp = worldChangeStamp();
    if (position_.stamp != stamp) {
        // Uses the parent's full matrix, so its scale counts: local (1,0,0) under an unrotated
        // parent at (10,0,0) with scale 2 lands at (12,0,0).
        position_.value = parent_->TransformPoint(localPosition_);
        position_.stamp = stamp;
    }
    return position_.value;
}

glm::quat Transform::rotation() const {
    if (!parent_) {
        return localRotation_;
    }
    const std::uint64_t stamp = worldChangeStamp();
    if (rotation_.stamp != stamp) {
        rotation_.value = glm::normalize(parent_->rotation() * localRotation_);
        rotation_.stamp = stamp;
    }
    return rotation_.value;
}

glm::vec3 Transform::lossyScale() const {
    if (!parent_) {
        return localScale_;
    }
    const std::uint64_t stamp = worldChangeStamp();
    if (lossyScale_.stamp != stamp) {
        // Multiplies per axis and ignores rotation, so for a rotated child of an unevenly scaled
        // parent it differs from the stretch in the world matrix.
        lossyScale_.value = parent_->lossyScale() * localScale_;
        lossyScale_.stamp = stamp;
    }
    return lossyScale_.value;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left: under a
    // parent yawed 90 degrees, a world yaw of 120 is stored as 30.
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
    Touch();
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
    Touch();
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    localRotation_ = glm::normalize(localRotation_ * EulerToQuat(eulerDegrees));
    Touch();
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A squared length: a target within a millionth of a unit gives no usable direction, and the
    // rotation stays as it was.
    if (glm::dot(dir, dir) < 1e-12f) {
        return;
    }
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) {
        up = glm::vec3(0, 0, 1);  // looking straight up or down: any perpendicular will do
    }
    // The order fixes the handedness: up (0,1,0) cross forward (0,0,1) gives (1,0,0), the +X right
    // of this class.
    const glm::vec3 right = glm::normalize(glm::cross(up, dir));
    const glm::vec3 realUp = glm::cross(dir, right);
    SetRotation(glm::quat_cast(glm::mat3(right, realUp, dir)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    // Undoes rotation only, so position and scale have no effect and the length is kept.
    return glm::inverse(rotation()) * world;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // A failed branch does not end the search: with two children named "Body", "Body/Head"
            // is also looked for under the second.
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

// A transform counts as a child of itself, because the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A loop of parents would make every walk up parent_, such as root() or worldChangeStamp(),
    // run forever.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) {
        return;  // no change, or a cycle
    }
    owner_.Reparent(parent, worldPositionStays);
}

}  // namespace skirmish::engine
