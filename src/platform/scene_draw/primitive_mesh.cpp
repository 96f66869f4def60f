#include "platform/scene_draw/primitive_mesh.h"

#include <cmath>
#include <utility>

namespace skirmish::engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 16;  // around the vertical axis: round enough at soldier size
constexpr int kRings = 8;      // pole to pole of a sphere

class Builder {
public:
    std::uint16_t Vertex(const glm::vec3& p, const glm::vec3& n) {
        data_.vertices.push_back({p, glm::normalize(n)});
        return static_cast<std::uint16_t>(data_.vertices.size() - 1);
    }
    // Keeps every triangle wound the same way relative to its outward normal, whatever order the
    // generator listed the corners in.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& v = data_.vertices;
        const glm::vec3 face =
            glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        const glm::vec3 outward = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, face) < 1e-14f) {
            return;  // degenerate (at a pole)
        }
        if (glm::dot(face, outward) < 0.0f) {
            std::swap(b, c);
        }
        data_.indices.insert(data_.indices.end(), {a, b, c});
    }
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    MeshData Take() { return std::move(data_); }

private:
    MeshData data_;
};

MeshData Box() {
    Builder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), w(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            w[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            b.Quad(b.Vertex(c - u - w, n), b.Vertex(c + u - w, n), b.Vertex(c + u + w, n),
                   b.Vertex(c - u + w, n));
        }
    }
    return b.Take();
}

glm::vec3 Around(int segment, float radius, float y) {
    const float a = 2.0f * kPi * static_cast<float>(segment) / kSegments;
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A sphere of `radius` whose upper half is lifted by `lift` and lower half lowered by it: a
// sphere for lift 0, a capsule otherwise (the equator is listed twice, once per half, and the
// band between the two copies is the capsule's straight wall).
void Rounded(Builder& b, float radius, float lift) {
    std::vector<std::pair<int, float>> rings;  // (ring, vertical shift)
    for (int ring = 0; ring <= kRings / 2; ++ring) {
        rings.emplace_back(ring, lift);
    }
    for (int ring = kRings / 2 + (lift > 0.0f ? 0 : 1); ring <= kRings; ++ring) {
        rings.emplace_back(ring, -lift);
    }
    std::vector<std::uint16_t> previous;
    for (const auto& [ring, shift] : rings) {
        const float polar = kPi * static_cast<float>(ring) / kRings;  // 0 at the top
        std::vector<std::uint16_t> current;
        for (int s = 0; s <= kSegments; ++s) {
            const glm::vec3 n = Around(s, std::sin(polar), std::cos(polar));
            current.push_back(b.Vertex(n * radius + glm::vec3(0.0f, shift, 0.0f), n));
        }
        if (!previous.empty()) {
            for (int s = 0; s < kSegments; ++s) {
                b.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
            }
        }
        previous = std::move(current);
    }
}

MeshData Sphere() {
    Builder b;
    Rounded(b, 0.5f, 0.0f);
    return b.Take();
}

MeshData Capsule() {
    Builder b;
    Rounded(b, 0.25f, 0.25f);
    return b.Take();
}

MeshData Cylinder() {
    Builder b;
    for (int s = 0; s < kSegments; ++s) {
        const glm::vec3 n0 = Around(s, 1.0f, 0.0f), n1 = Around(s + 1, 1.0f, 0.0f);
        b.Quad(b.Vertex(Around(s, 0.5f, -0.5f), n0), b.Vertex(Around(s + 1, 0.5f, -0.5f), n1),
               b.Vertex(Around(s + 1, 0.5f, 0.5f), n1), b.Vertex(Around(s, 0.5f, 0.5f), n0));
    }
    for (float sign : {-1.0f, 1.0f}) {
        const glm::vec3 n(0.0f, sign, 0.0f);
        const std::uint16_t centre = b.Vertex({0.0f, 0.5f * sign, 0.0f}, n);
        for (int s = 0; s < kSegments; ++s) {
            b.Triangle(centre, b.Vertex(Around(s, 0.5f, 0.5f * sign), n),
                       b.Vertex(Around(s + 1, 0.5f, 0.5f * sign), n));
        }
    }
    return b.Take();
}

}  // namespace

MeshData BuildPrimitive(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box:
            return Box();
        case PrimitiveShape::Sphere:
            return Sphere();
        case PrimitiveShape::Capsule:
            return Capsule();
        case PrimitiveShape::Cylinder:
            return Cylinder();
    }
    return Box();
}

}  // namespace skirmish::engine
